/*
 * Decides whether introduction pictures are due, optionally preloads them, and shows them as a
 * paged scroll view in a separate window. The static methods do the deciding and all end in
 * showsImagesWithImageUrls, which makes the screen and ties it to its window. What was already
 * shown is kept in two user defaults, one for versions and one for the application code. A tap on
 * the last page and a swipe past it both lead to close, which runs once per screen.
 */
#include "shell/LumoCustomIntroPageViewController.h"
#include "shell/internal/IntroWindowClosing.h"

#include "api/LumoClientInfo.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoImageUrlConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoScreenMetrics.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "storage/LumoUserDefaults.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/PageControl.h"
#include "platform/net/ImageLoader.h"

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>

namespace {

struct SizeClass {
    int height;
    const char* pattern;
};

// Screen heights in points with their picture name patterns; %d takes the page number, counted
// from 1. Every pattern must keep exactly one %d, as localImageNames passes a single int.
constexpr SizeClass kLocalPictures[] = {
    {480, "IntroPage_3_5_inch_%d"},
    {568, "IntroPage_4_0_inch_%d"},
    {667, "IntroPage_4_7_inch_%d"},
    {736, "IntroPage_5_5_inch_%d"},
};

bool isKestrum()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localSettingConfig && local->localSettingConfig->isKestrum;
}

// An entry that is not a string becomes an empty text instead of being skipped, so the page count
// and order still match the list.
std::vector<std::string> textsOf(const foundation::JsonList& list)
{
    std::vector<std::string> texts;
    for (const auto& item : list.json())
        texts.push_back(item.is_string() ? item.get<std::string>() : std::string());
    return texts;
}

std::shared_ptr<LumoImageUrlConfig> introduceList()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    return firstPage ? firstPage->introducePageImageUrlConfig : nullptr;
}

// The organisation's theme colour wins over the shipped one, which is used only while there is no
// first page or it has no theme.
graphics::Color currentDotColor()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (firstPage && firstPage->themeConfig)
        return firstPage->themeConfig->themeColor;
    const auto local = LumoConfig::sharedConfig().localConfig();
    return graphics::Color::fromHex(
        local && local->localSettingConfig ? local->localSettingConfig->themeColor.str() : std::string());
}

bool containsText(const foundation::Value::Array& list, const std::string& text)
{
    for (const auto& item : list)
        if (item.stringValue() == text)
            return true;
    return false;
}

// One preload: the views that receive the pictures and how many loads have finished.
struct Preload {
    std::vector<std::string> imageUrls;
    // Moved out before it runs, so it cannot run a second time from here.
    LumoCustomIntroPageViewController::Callback callback;
    std::vector<std::shared_ptr<kit::ImageView>> views;
    // Load handles, kept while other pictures are still pending.
    std::vector<std::shared_ptr<net::ImageLoad>> loads;
    // Counts failed loads as well as successful ones.
    std::size_t finished = 0;
};

} // namespace

LumoCustomIntroPageViewController::LumoCustomIntroPageViewController(std::vector<std::string> imageUrls)
    : imageUrls_(std::move(imageUrls))
{
}

// Two checks in order: a version not seen before clears the shown mark, then the mark is compared
// with the current application code. The first check must come first, or an updated application
// would still find its old mark and skip the guide.
void LumoCustomIntroPageViewController::autoShowsIntroPageWithCallback(Callback callback)
{
    const std::string version = LumoClientInfo::current().shortVersion;
    auto versions = LumoUserDefaults::arrayForKey(LumoUserDefaults::kShownIntroductionVersions);
    // Versions are compared as whole texts and added once, so "2.1" and "2.1.0" count as different
    // versions.
    if (!containsText(versions, version)) {
        versions.emplace_back(version);
        LumoUserDefaults::setArray(std::move(versions), LumoUserDefaults::kShownIntroductionVersions);
        // A new version shows the guide once more.
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kCustomIntroductionShown);
    }

    const bool kestrum = isKestrum();
    const std::string appCode = kestrum ? kKestrumAppCode : LumoConfig::sharedConfig().appCode().str();
    const auto codes = LumoUserDefaults::arrayForKey(LumoUserDefaults::kCustomIntroductionShown);
    // Only the last stored code counts. After a switch from code A to code B the mark holds B, so
    // going back to A shows the guide again.
    if (!codes.empty() && codes.back().stringValue() == appCode) {
        if (callback)
            callback();
        return;
    }
    // Replaces the whole list with this one code, before any picture is loaded. A preload that is
    // cut short is therefore not started again by the next call.
    LumoUserDefaults::setArray({foundation::Value(appCode)}, LumoUserDefaults::kCustomIntroductionShown);
    if (kestrum) {
        showsLocalIntroPage();
        if (callback)
            callback();
        return;
    }
    const auto list = introduceList();
    // A missing list is passed on as an empty one, which makes the preload run the callback at
    // once and show nothing.
    delayToShowsImagesWithImageUrls(list ? textsOf(list->imageUrls()) : std::vector<std::string>{}, std::move(callback));
}

// Reads no shown mark and writes none, so asking for the guide by hand does not affect the
// automatic one.
void LumoCustomIntroPageViewController::manualShowsIntroPage()
{
    if (isKestrum()) {
        showsLocalIntroPage();
        return;
    }
    const auto list = introduceList();
    if (list && list->hasImageUrls())
        showsImagesWithImageUrls(textsOf(list->imageUrls()));
}

void LumoCustomIntroPageViewController::autoShowsRecommendPage()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    const auto list = firstPage ? firstPage->recommendPageImageUrlConfig : nullptr;
    if (list && list->hasImageUrls())
        showsImagesWithImageUrls(textsOf(list->imageUrls()));
}

std::vector<std::string> LumoCustomIntroPageViewController::localImageNames(int screenHeight)
{
    // Heights outside the table take the pictures of the nearest size rather than none.
    const SizeClass* nearest = &kLocalPictures[0];
    // The strict comparison keeps the earlier, smaller size on a tie: 524 is 44 away from both 480
    // and 568 and takes 480. A height of 812 is nearest to 736.
    for (const auto& size : kLocalPictures)
        if (std::abs(size.height - screenHeight) < std::abs(nearest->height - screenHeight))
            nearest = &size;
    std::vector<std::string> names;
    for (int page = 1; page <= kLocalPageCount; ++page) {
        char name[64];
        std::snprintf(name, sizeof name, nearest->pattern, page);
        names.emplace_back(name);
    }
    return names;
}

// The shipped names take the same path as web addresses; viewDidLoad tells them apart by their
// prefix.
std::shared_ptr<LumoCustomIntroPageViewController> LumoCustomIntroPageViewController::showsLocalIntroPage()
{
    return showsImagesWithImageUrls(localImageNames(LumoScreenMetrics::height()));
}

// All loads share one Preload, held by their completion handlers, so it outlives this call. The
// last completion shows the pages, whichever picture that is.
void LumoCustomIntroPageViewController::delayToShowsImagesWithImageUrls(
    const std::vector<std::string>& imageUrls, Callback callback)
{
    if (imageUrls.empty()) {
        if (callback)
            callback();
        return;
    }
    auto preload = std::make_shared<Preload>();
    preload->imageUrls = imageUrls;
    preload->callback = std::move(callback);
    const auto host = kit::Application::shared().keyOrFirstWindow();
    for (const auto& url : imageUrls) {
        auto view = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 0, 0});
        // Each receiving view is put into a window with an empty frame, so nothing of it is
        // visible while it loads.
        if (host)
            host->addSubview(view);
        preload->views.push_back(view);
        // The picture handler holds the view weakly; the completion handler below holds it
        // strongly, since it has to remove it.
        std::weak_ptr<kit::ImageView> weakView = view;
        net::ImageLoader::Options options;
        options.retryFailed = true;
        auto load = net::ImageLoader::shared().loadInto(
            url, graphics::Image(),
            [weakView](const graphics::Image& image) {
                if (auto v = weakView.lock())
                    v->setImage(image);
            },
            options,
            [preload, view](const net::ImageLoadResult&) {
                view->removeFromSuperview();
                // With three pictures the first two completions stop here and the third goes on.
                // The load's result is not looked at, so one broken picture cannot hold back the
                // pages.
                if (++preload->finished != preload->imageUrls.size())
                    return;
                auto done = std::move(preload->callback);
                // The completions hold the preload, so its lists are emptied to stop it from
                // holding the loads and views in return.
                preload->loads.clear();
                preload->views.clear();
                showsImagesWithImageUrls(preload->imageUrls);
                if (done)
                    done();
            });
        // A load may complete before loadInto returns. If that was the last one, the lists are
        // already cleared, and storing its handle now would fill them again: with three immediate
        // loads, the third finds 3 < 3 false and is not kept.
        if (preload->finished < preload->imageUrls.size())
            preload->loads.push_back(std::move(load));
    }
}

std::shared_ptr<LumoCustomIntroPageViewController> LumoCustomIntroPageViewController::showsImagesWithImageUrls(
    const std::vector<std::string>& imageUrls)
{
    auto screen = std::make_shared<LumoCustomIntroPageViewController>(imageUrls);
    auto window = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    window->setWindowLevel(kWindowLevel);
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    // Set only after the window is visible, so viewDidLoad must not count on window_. From here
    // the screen holds its own window, and close passes that member on to be dealt with.
    screen->setWindow(std::move(window));
    return screen;
}

// Lays the pages out from left to right, one screen width each. The quit button goes on the last
// page, so an empty list would give a screen without one; the callers in this class check for
// pictures first.
void LumoCustomIntroPageViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    auto& root = *view();
    root.setBackgroundColor(graphics::Color::rgb(248, 248, 248));
    const kit::Size size = kit::Screen::main().size();

    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{{0, 0}, size});
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    // Needs the screen to be owned by a shared_ptr already, which showsImagesWithImageUrls sees
    // to.
    scrollView_->setDelegate(std::dynamic_pointer_cast<kit::ScrollViewDelegate>(shared_from_this()));
    root.addSubview(scrollView_);

    const double viewHeight = root.frame().height();
    pageControl_ = std::make_shared<kit::PageControl>(
        kit::Rect{0, viewHeight - kPageControlHeight, root.frame().width(), kPageControlHeight});
    pageControl_->setNumberOfPages(static_cast<long>(imageUrls_.size()));
    pageControl_->setPageIndicatorTintColor(graphics::Color::white(0.8));
    pageControl_->setCurrentPageIndicatorTintColor(currentDotColor());
    root.addSubview(pageControl_);

    const auto placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
    double left = 0;
    for (std::size_t i = 0; i < imageUrls_.size(); ++i) {
        auto page = std::make_shared<kit::ImageView>(kit::Rect{left, 0, size.width, size.height});
        const auto& text = imageUrls_[i];
        // Web pictures get a placeholder until they arrive; any other text is passed as a picture
        // name without one.
        if (text.starts_with("http"))
            UIImageViewUrlString::setImageWithUrlString(*page, foundation::Text(text), placeholder);
        else
            UIImageViewUrlString::setImageWithUrlString(*page, text);
        // The last page carries the quit button, which can only be tapped if the page under it
        // takes touches.
        page->setUserInteractionEnabled(true);
        scrollView_->addSubview(page);
        if (i + 1 == imageUrls_.size()) {
            // Clear and as large as the screen, so a tap anywhere on the last picture quits.
            auto quit = std::make_shared<kit::Button>(kit::Rect{{0, 0}, size});
            quit->setBackgroundColor(graphics::Color::clear());
            quit->addTarget(std::static_pointer_cast<LumoCustomIntroPageViewController>(shared_from_this()),
                &LumoCustomIntroPageViewController::clickQuitButton, kit::ControlEvent::TouchUpInside);
            page->addSubview(quit);
        }
        left += size.width;
    }
    // left has moved past the last page by now: three pages of 375 give a content width of 1125.
    scrollView_->setContentSize({left, scrollView_->frame().height()});
}

void LumoCustomIntroPageViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    const double width = kit::Screen::main().size().width;
    if (width <= 0)
        return;
    const auto offset = static_cast<long long>(scrollView.contentOffset().x);
    const auto whole = static_cast<long long>(width);
    // The dot moves only when a page sits exactly in place. At width 375, offset 750 gives page 2,
    // while 500 leaves a remainder of 125 and changes nothing.
    if (pageControl_ && whole > 0 && offset % whole == 0)
        pageControl_->setCurrentPage(static_cast<long>(offset / whole));

    // The count is converted before 1 is taken off, so the subtraction is not done on an unsigned
    // value. Three pages of 375 put the last one at 750, and closing starts beyond 800.
    const double lastPage = (static_cast<double>(imageUrls_.size()) - 1) * width;
    if (!closing_ && scrollView.contentOffset().x > lastPage + kOverscrollLimit) {
        // Puts the last page back in place first. If this reports another scroll, its offset is
        // below the limit and does not close again.
        scrollView.setContentOffset({lastPage, 0}, false);
        scrollView.setScrollEnabled(false);
        close();
    }
}

void LumoCustomIntroPageViewController::clickQuitButton(kit::Control&)
{
    close();
}

void LumoCustomIntroPageViewController::close()
{
    // Taps and swipes can both arrive during the fade; only the first starts it.
    if (closing_)
        return;
    closing_ = true;
    if (presentedViewController())
        dismissViewController(true);
    introwindow::fadeOutAndClose(std::static_pointer_cast<LumoCustomIntroPageViewController>(shared_from_this()),
        &LumoCustomIntroPageViewController::window_, kCloseDuration, kCloseScale);
}
