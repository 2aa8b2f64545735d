/*
 * Shows the shipped introduction pictures in a window of their own and closes them with a button
 * on the last page. Both public ways in lead to showsIntroPageShouldSaveAppVersion, and its flag
 * travels with the screen until the button is tapped. Only then is the version written, to the
 * same user default that LumoCustomIntroPageViewController reads and extends. A version recorded
 * by either class therefore counts as shown here.
 */
#include "shell/LumoIntroPageViewController.h"
#include "shell/internal/IntroWindowClosing.h"

#include "api/LumoClientInfo.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoScreenMetrics.h"
#include "storage/LumoUserDefaults.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/PageControl.h"

namespace {

constexpr double kCloseDuration = 1.0;
constexpr double kCloseScale = 1.5;

bool versionRecorded(const std::string& version)
{
    for (const auto& item : LumoUserDefaults::arrayForKey(LumoUserDefaults::kShownIntroductionVersions))
        if (item.stringValue() == version)
            return true;
    return false;
}

} // namespace

LumoIntroPageViewController::LumoIntroPageViewController(bool shouldSaveAppVersion)
    : shouldSaveAppVersion_(shouldSaveAppVersion)
{
}

// Returns null when the version is already on record, so callers must expect no screen. Nothing is
// recorded at this point; the true flag leaves that to the quit button.
std::shared_ptr<LumoIntroPageViewController> LumoIntroPageViewController::showsIntroPageIfNotShownYet()
{
    if (versionRecorded(LumoClientInfo::current().shortVersion))
        return nullptr;
    return showsIntroPageShouldSaveAppVersion(true);
}

std::shared_ptr<LumoIntroPageViewController> LumoIntroPageViewController::showsIntroPage()
{
    return showsIntroPageShouldSaveAppVersion(false);
}

std::shared_ptr<LumoIntroPageViewController> LumoIntroPageViewController::showsIntroPageShouldSaveAppVersion(bool save)
{
    auto screen = std::make_shared<LumoIntroPageViewController>(save);
    auto window = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    window->setWindowLevel(kWindowLevel);
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    // The window is stored after it becomes visible, so viewDidLoad must not rely on window_.
    screen->window_ = std::move(window);
    return screen;
}

std::vector<std::string> LumoIntroPageViewController::imageNames(int screenHeight)
{
    // Only exact heights match and all others take the 4_7 pictures: 568 gives
    // "IntroPage_4_0_inch_1" for the first page, while 812 gives "IntroPage_4_7_inch_1".
    const char* inch = screenHeight == 480 ? "3_5" : screenHeight == 568 ? "4_0" : screenHeight == 736 ? "5_5" : "4_7";
    std::vector<std::string> names;
    for (int page = 1; page <= kPageCount; ++page)
        names.push_back(std::string("IntroPage_") + inch + "_inch_" + std::to_string(page));
    return names;
}

// Distance in points from the bottom of the screen to the bottom of the quit button. Unlisted
// heights use the 667 value, in line with imageNames, which gives them that size's pictures.
double LumoIntroPageViewController::buttonBottomGap(int screenHeight)
{
    switch (screenHeight) {
    case 480:
        return 35;
    case 568:
        return 45;
    case 667:
        return 50;
    case 736:
        return 55;
    default:
        return 50;
    }
}

void LumoIntroPageViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    auto& root = *view();
    root.setBackgroundColor(graphics::Color::rgb(248, 248, 248));
    const kit::Size size = kit::Screen::main().size();
    // One height picks both the pictures and the button gap, so the button stays matched to the
    // picture it lies on.
    const int height = LumoScreenMetrics::height();

    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{{0, 0}, size});
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(std::dynamic_pointer_cast<kit::ScrollViewDelegate>(shared_from_this()));
    root.addSubview(scrollView_);

    pageControl_ = std::make_shared<kit::PageControl>(
        kit::Rect{0, root.frame().height() - 40, root.frame().width(), 40});
    pageControl_->setNumberOfPages(kPageCount);
    pageControl_->setPageIndicatorTintColor(graphics::Color::white(0.8));
    root.addSubview(pageControl_);

    const auto names = imageNames(height);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto page = std::make_shared<kit::ImageView>(LumoBundleImage::named(names[i]));
        // Pages are placed by index: at width 375 the third one starts at 750.
        page->setFrame({size.width * static_cast<double>(i), 0, size.width, size.height});
        page->setUserInteractionEnabled(true);
        scrollView_->addSubview(page);
        // Every page but the last is finished here; the rest of the loop body adds the quit
        // button.
        if (i + 1 != names.size())
            continue;
        // Centred across the page and measured up from the bottom: at height 667 the gap of 50
        // puts the button's lower edge at 617.
        quitButton_ = std::make_shared<kit::Button>(kit::Rect{(size.width - kButtonSize.width) / 2,
            size.height - buttonBottomGap(height) - kButtonSize.height, kButtonSize.width, kButtonSize.height});
        quitButton_->setImage(LumoBundleImage::named("gp_btn"));
        quitButton_->setImage(LumoBundleImage::named("gp_btn_pre"), kit::ControlStates::Highlighted);
        quitButton_->addTarget(std::static_pointer_cast<LumoIntroPageViewController>(shared_from_this()),
            &LumoIntroPageViewController::clickQuitButton, kit::ControlEvent::TouchUpInside);
        page->addSubview(quitButton_);
    }
    scrollView_->setContentSize({size.width * static_cast<double>(names.size()), size.height});
}

void LumoIntroPageViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    const auto width = static_cast<long long>(kit::Screen::main().size().width);
    const auto offset = static_cast<long long>(scrollView.contentOffset().x);
    // The dot changes only at whole page offsets, so it holds still during a swipe. The width test
    // comes before the remainder, which would otherwise divide by zero. Unlike the custom pages,
    // scrolling past the end does not close anything.
    if (pageControl_ && width > 0 && offset % width == 0)
        pageControl_->setCurrentPage(static_cast<long>(offset / width));
}

void LumoIntroPageViewController::clickQuitButton(kit::Control&)
{
    // A second tap during the fade would otherwise add the version again and start another fade.
    if (closing_)
        return;
    closing_ = true;
    if (presentedViewController())
        dismissViewController(true);
    // Written on quitting rather than on showing, so if the application ends before the button is
    // tapped, the pages appear again next time.
    if (shouldSaveAppVersion_) {
        auto versions = LumoUserDefaults::arrayForKey(LumoUserDefaults::kShownIntroductionVersions);
        versions.emplace_back(LumoClientInfo::current().shortVersion);
        LumoUserDefaults::setArray(std::move(versions), LumoUserDefaults::kShownIntroductionVersions);
    }
    // Hands over the screen together with a pointer to its window_ member, so the shared closing
    // code can work on the window of either introduction screen.
    introwindow::fadeOutAndClose(std::static_pointer_cast<LumoIntroPageViewController>(shared_from_this()),
        &LumoIntroPageViewController::window_, kCloseDuration, kCloseScale);
}
