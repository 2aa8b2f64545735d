/*
 * Lays page images side by side and drives them from scroll reports, taps and a one-second timer.
 * A factory stores the page sources before the view loads; loading then builds a scroll view and
 * an image view per page, asks for the first two images and starts the timer. Scrolling moves the
 * page index, which asks for further images and lets a rotation return to the same page. Taps and
 * ticks share the bar flag and the tick count, which decide when the navigation bar slides.
 * Callbacks that may outlive the viewer hold it weakly.
 */
#include "foundations/course/viewers/LumoCoursePDFViewController.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Animation.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/net/DataRequest.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const bool lumoCoursePDFViewControllerRegistered = (foundation::registerClasses<LumoCoursePDFViewController>(), true);

constexpr graphics::Color kPageColor = graphics::Color::rgb(238, 238, 238);
// Height of the status bar above the navigation bar in portrait.
constexpr double kStatusBarHeight = 20;

// The views own their recognizers and the viewer owns the views, so a strong capture here would be
// a cycle that keeps the viewer alive. The static cast is valid because the callers pass their own
// weak pointer.
std::shared_ptr<kit::TapGestureRecognizer> singleTap(const std::weak_ptr<kit::ViewController>& weak,
    void (LumoCoursePDFViewController::*action)())
{
    return std::make_shared<kit::TapGestureRecognizer>([weak, action](kit::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<LumoCoursePDFViewController>(weak.lock()))
            ((*self).*action)();
    });
}

} // namespace

LumoCoursePDFViewController::~LumoCoursePDFViewController()
{
    if (timer_)
        timer_->invalidate();
}

// Needs a viewer already owned by a shared_ptr, so it cannot be used in a constructor; the
// factories meet this through make_shared.
std::shared_ptr<LumoCoursePDFViewController> LumoCoursePDFViewController::self()
{
    return std::static_pointer_cast<LumoCoursePDFViewController>(shared_from_this());
}

std::shared_ptr<LumoCoursePDFViewController> LumoCoursePDFViewController::initWithImageUrlStrings(
    std::vector<std::string> urls)
{
    auto viewer = std::make_shared<LumoCoursePDFViewController>();
    viewer->setPages(std::move(urls), {});
    return viewer;
}

std::shared_ptr<LumoCoursePDFViewController> LumoCoursePDFViewController::initWithImagePaths(
    std::vector<std::string> paths)
{
    auto viewer = std::make_shared<LumoCoursePDFViewController>();
    viewer->setPages(std::nullopt, std::move(paths));
    return viewer;
}

void LumoCoursePDFViewController::setPages(std::optional<std::vector<std::string>> urls, std::vector<std::string> paths)
{
    // Counted before the moves below, which would leave the vectors without their pages.
    imageCount_ = static_cast<long long>(urls ? urls->size() : paths.size());
    imageUrlStrings_ = std::move(urls);
    imagePaths_ = std::move(paths);
}

kit::InterfaceOrientationMask LumoCoursePDFViewController::supportedInterfaceOrientations() const
{
    return kit::OrientationMask::Portrait | kit::OrientationMask::PortraitUpsideDown | kit::OrientationMask::Landscape;
}

bool LumoCoursePDFViewController::screenIsPortrait()
{
    const kit::Size screen = kit::Screen::main().size();
    return screen.height > screen.width;
}

// With a navigation controller the pager and the counter become siblings of the navigation bar,
// which lets them sit under it but means they do not go away with this screen's own view.
kit::View& LumoCoursePDFViewController::hostView()
{
    if (kit::NavigationController* navigation = navigationController())
        return *navigation->view();
    return *view();
}

// --- Opening ----------------------------------------------------------------------------------

void LumoCoursePDFViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({1}, self()));
    if (kit::NavigationController* navigation = navigationController())
        navigation->view()->setBackgroundColor(graphics::Color::white());
    isShowNavigationBar_ = true;
    loadedImageIndexes_.clear();
    buildPages();
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The count starts at 0 with the bar marked as shown, so the third tick after loading hides it
    // without any tap.
    timer_ = foundation::Timer::scheduledInDefaultMode(kBarTickInterval, true, [weak](foundation::Timer&) {
        if (auto self = std::static_pointer_cast<LumoCoursePDFViewController>(weak.lock()))
            self->barTick();
    });
}

void LumoCoursePDFViewController::buildPages()
{
    const kit::Size screen = kit::Screen::main().size();
    const double width = screen.width, height = screen.height;
    std::weak_ptr<kit::ViewController> weak = weak_from_this();

    backgroundScrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, height});
    auto& pager = *backgroundScrollView_;
    pager.setBackgroundColor(graphics::Color::clear());
    pager.setScrollEnabled(true);
    pager.setPagingEnabled(true);
    pager.setShowsHorizontalScrollIndicator(false);
    pager.setShowsVerticalScrollIndicator(false);
    pager.setBounces(false);
    pager.setDelegate(self());
    // One screen width per page: 4 pages on a screen 375 wide give a content width of 1500.
    pager.setContentSize({width * static_cast<double>(imageCount_), pager.frame().height()});
    // Without pages there is no image view to take the tap, so the pager takes it and the bar can
    // still be toggled.
    if (imageCount_ == 0)
        pager.addGestureRecognizer(singleTap(weak, &LumoCoursePDFViewController::tapPage));

    const auto placeholder = LumoBundleImage::named(kPlaceholderImageName);
    for (long long i = 0; i < imageCount_; ++i) {
        auto page = std::make_shared<kit::ScrollView>(kit::Rect{static_cast<double>(i) * width, 0, width, height});
        page->setBackgroundColor(kPageColor);
        // The pager and the pages share this delegate, so the scroll and zoom callbacks compare
        // addresses to tell them apart.
        page->setDelegate(self());
        page->setMinimumZoomScale(kMinimumZoomScale);
        page->setMaximumZoomScale(kMaximumZoomScale);
        page->setZoomScale(1);
        auto imageView = std::make_shared<kit::ImageView>(kit::Rect{0, 0, width, height});
        imageView->setUserInteractionEnabled(true);
        imageView->setTag(static_cast<int>(i + 1));
        imageView->setImage(placeholder);
        imageView->addGestureRecognizer(singleTap(weak, &LumoCoursePDFViewController::tapPage));
        // The image view needs its superview before an image is requested, because the portrait
        // fit centres it in the page.
        page->addSubview(imageView);
        pager.addSubview(page);
        // Both vectors grow together, so one index names the page and its image view; the rotation
        // code relies on that.
        imageScrollViews_.push_back(std::move(page));
        imageViews_.push_back(std::move(imageView));
    }
    // Guards front(), which is undefined on an empty vector. With a single page the request for
    // index 1 falls out of range and does nothing.
    if (imageCount_ > 0) {
        currentImageView_ = imageViews_.front();
        requestImageAtIndex(0);
        requestImageAtIndex(1);
    }

    // Over the screen's own view and under the navigation bar.
    kit::View& host = hostView();
    kit::NavigationController* navigation = navigationController();
    auto place = [&](const std::shared_ptr<kit::View>& view) {
        if (navigation)
            host.insertSubviewBelow(view, &navigation->navigationBar());
        else
            host.addSubview(view);
    };
    place(backgroundScrollView_);

    // Bottom-right corner: on a 375 by 667 screen the 60 by 20 label starts at (315, 647).
    documentLabel_ = std::make_shared<kit::Label>(
        kit::Rect{width - kCounterSize.width, height - kCounterSize.height, kCounterSize.width, kCounterSize.height});
    documentLabel_->setText("1/" + std::to_string(imageCount_));
    documentLabel_->setFont(graphics::Font::system(13));
    documentLabel_->setTextColor(graphics::Color::white());
    documentLabel_->setTextAlignment(kit::TextAlignment::Center);
    documentLabel_->setBackgroundColor(graphics::Color::black());
    documentLabel_->setAlpha(0.6);
    // Placed after the pager, so the counter lies over the pages.
    place(documentLabel_);
}

// --- Pages ------------------------------------------------------------------------------------

void LumoCoursePDFViewController::requestImageAtIndex(long index)
{
    // Callers ask for the page after the current one without checking, so on the last page this
    // test ends the request.
    if (index < 0 || static_cast<std::size_t>(index) >= imageViews_.size())
        return;
    if (std::find(loadedImageIndexes_.begin(), loadedImageIndexes_.end(), index) != loadedImageIndexes_.end())
        return;
    // Recorded before the result is known: scroll reports arrive many times per page, and a
    // request still under way must not be started again.
    loadedImageIndexes_.push_back(index);
    const auto page = static_cast<std::size_t>(index);
    // The presence of the address list picks the source, not its length: an empty list still
    // counts as addresses and the files are not consulted.
    if (imageUrlStrings_) {
        if (page >= imageUrlStrings_->size())
            return;
        auto request = net::Request::get((*imageUrlStrings_)[page]);
        request.timeout = kPageTimeout;
        std::weak_ptr<kit::ViewController> weak = weak_from_this();
        // Kept pages come from the response cache; the others are loaded and kept.
        net::DataRequest::start(std::move(request), net::CachePolicy::ReturnCacheDataElseLoad, nullptr,
            [weak, page](const net::Response& response) {
                // The viewer may be gone when the response arrives; then the image is dropped. The
                // captured index stays valid because imageViews_ does not shrink.
                auto self = std::static_pointer_cast<LumoCoursePDFViewController>(weak.lock());
                if (!self || !response.ok())
                    return;
                if (const auto image = graphics::Image::decode(response.body); !image.isNull())
                    self->addImage(image, *self->imageViews_[page]);
            });
        return;
    }
    if (page >= imagePaths_.size())
        return;
    // The file is read within this call, so a readable page is already in place when the method
    // returns.
    if (const auto image = graphics::Image::fromFile(imagePaths_[page]); !image.isNull())
        addImage(image, *imageViews_[page]);
}

void LumoCoursePDFViewController::addImage(const graphics::Image& image, kit::ImageView& imageView)
{
    imageView.setImage(image);
    // The orientation is read when the image arrives, so a page loaded across a turn gets the fit
    // of the screen as it is now.
    fit(imageView, image.size(), screenIsPortrait());
}

void LumoCoursePDFViewController::fit(kit::ImageView& imageView, kit::Size imageSize, bool portrait)
{
    // A missing placeholder has no shape to fit.
    if (imageSize.width <= 0 || imageSize.height <= 0)
        return;
    const kit::Size screen = kit::Screen::main().size();
    if (portrait) {
        // Full width, height by the image's ratio: a 1000 by 500 image on a 400 by 800 screen
        // becomes 400 by 200, and centring puts its top at 300.
        const double height = screen.width * imageSize.height / imageSize.width;
        imageView.setFrame({0, 0, screen.width, height});
        if (kit::View* page = imageView.superview())
            imageView.setCenter({page->bounds().width() / 2, page->bounds().height() / 2});
        return;
    }
    // Full height, width by the ratio: a 600 by 800 image on an 800 by 400 screen becomes 300 by
    // 400 and starts at x = 250.
    const double width = screen.height * imageSize.width / imageSize.height;
    imageView.setFrame({(screen.width - width) / 2, 0, width, screen.height});
}

// --- Paging and zoom --------------------------------------------------------------------------

void LumoCoursePDFViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    // Only the pager pages; a page scroll view reports offsets of its own content.
    if (&scrollView != backgroundScrollView_.get() || scrollView.zoomScale() != 1)
        return;
    const double width = kit::Screen::main().size().width;
    if (width <= 0)
        return;
    // Rounds to the nearest page, so the counter changes halfway through a swipe: at width 375,
    // offset 187 is still page 0 and offset 188 is page 1.
    const auto page = static_cast<long>(std::lround(scrollView.contentOffset().x / width));
    if (page < 0 || static_cast<std::size_t>(page) >= imageViews_.size())
        return;
    pageIndex_ = page;
    currentImageView_ = imageViews_[static_cast<std::size_t>(page)];
    documentLabel_->setText(std::to_string(page + 1) + "/" + std::to_string(imageCount_));
    // Runs on each accepted scroll report; repeats stop at the list of requested indexes, so this
    // stays cheap.
    requestImageAtIndex(page);
    requestImageAtIndex(page + 1);
}

std::shared_ptr<kit::View> LumoCoursePDFViewController::viewForZooming(kit::ScrollView& scrollView)
{
    // Returning null for the pager leaves it with nothing to zoom. For a page the first subview is
    // the image view that buildPages added.
    if (&scrollView == backgroundScrollView_.get() || scrollView.subviews().empty())
        return nullptr;
    return scrollView.subviews().front();
}

void LumoCoursePDFViewController::scrollViewDidZoom(kit::ScrollView& scrollView)
{
    if (!currentImageView_)
        return;
    const kit::Size bounds = scrollView.bounds().size;
    const kit::Size content = scrollView.contentSize();
    // Centres the image in whichever is larger, content or bounds. With bounds 400 wide, content
    // of 300 gives 150 + 50 = 200, the middle of the bounds; content of 600 gives 300 + 0, the
    // middle of the content.
    currentImageView_->setCenter({content.width / 2 + std::max(0.0, (bounds.width - content.width) / 2),
        content.height / 2 + std::max(0.0, (bounds.height - content.height) / 2)});
}

kit::Rect LumoCoursePDFViewController::zoomRectForScale(double scale, kit::Point center) const
{
    // Falls back to the screen size while the pager is not built. The scale must not be 0, as it
    // divides. At scale 2 around (200, 400), a 400 by 800 pager gives a 200 by 400 rectangle at
    // (100, 200).
    const kit::Size size = backgroundScrollView_ ? backgroundScrollView_->frame().size : kit::Screen::main().size();
    const double width = size.width / scale, height = size.height / scale;
    return {center.x - width / 2, center.y - height / 2, width, height};
}

// --- The bar ----------------------------------------------------------------------------------

void LumoCoursePDFViewController::controlNavigationBar(bool show)
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    kit::NavigationBar& bar = navigation->navigationBar();
    const double top = screenIsPortrait() ? kStatusBarHeight : 0;
    kit::Rect frame = bar.frame();
    // Hiding moves the bar up by its own height and the status bar offset as well: in portrait its
    // lower edge ends at -20, in landscape at 0.
    frame.origin.y = show ? top : -kit::NavigationBar::kHeight - top;
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    kit::Animator::animate(
        kBarAnimationDuration, 0, 0, [&bar, frame] { bar.setFrame(frame); },
        [weak, show](bool) {
            // The flag changes when the animation completes, not when it starts, so a tap during
            // the 0.2 s slide still acts on the previous state.
            if (auto self = std::static_pointer_cast<LumoCoursePDFViewController>(weak.lock()))
                self->isShowNavigationBar_ = show;
        });
}

void LumoCoursePDFViewController::barTick()
{
    ++timeNum_;
    // Equality makes the hide happen once per count. The timer keeps ticking past 3 without effect
    // until a tap that shows the bar sets the count back to 0.
    if (timeNum_ == kBarHideTicks)
        controlNavigationBar(false);
}

void LumoCoursePDFViewController::tapPage()
{
    if (isShowNavigationBar_) {
        controlNavigationBar(false);
        return;
    }
    controlNavigationBar(true);
    // Restarts the count but not the timer, so the next tick may come at once: the bar stays for
    // between two and three seconds.
    timeNum_ = 0;
}

// --- Rotation and leaving ---------------------------------------------------------------------

void LumoCoursePDFViewController::willAnimateRotationToInterfaceOrientation(
    kit::InterfaceOrientation orientation, double /*duration*/)
{
    if (!backgroundScrollView_)
        return;
    const kit::Size screen = kit::Screen::main().size();
    const double width = screen.width, height = screen.height;
    // Read before the pager moves: its own scroll reports must not pick another page.
    const long long page = pageIndex_;
    auto& pager = *backgroundScrollView_;
    pager.setFrame({0, 0, width, height});
    pager.setContentSize({width * static_cast<double>(imageViews_.size()), pager.frame().height()});
    // The same page lies at a new offset once the width changes: page 2 moves from 750 at width
    // 375 to 1334 at width 667.
    pager.setContentOffset({width * static_cast<double>(page), 0});

    const bool portrait = orientation == kit::InterfaceOrientation::Portrait ||
        orientation == kit::InterfaceOrientation::PortraitUpsideDown;
    for (std::size_t i = 0; i < imageScrollViews_.size(); ++i) {
        auto& pageView = *imageScrollViews_[i];
        pageView.setFrame({static_cast<double>(i) * width, 0, width, height});
        // fit computes sizes for scale 1, so the zoom is reset first; a page the user had enlarged
        // returns to its normal size.
        pageView.setZoomScale(1);
        auto& imageView = *imageViews_[i];
        fit(imageView, imageView.image().size(), portrait);
    }
    if (documentLabel_)
        documentLabel_->setFrame({width - kCounterSize.width, height - kCounterSize.height, kCounterSize.width,
            kCounterSize.height});
}

void LumoCoursePDFViewController::viewWillDisappear(bool animated)
{
    kit::ViewController::viewWillDisappear(animated);
    // The pager and the counter may sit in the navigation controller's view, where they would stay
    // over the next screen if not removed here.
    if (backgroundScrollView_)
        backgroundScrollView_->removeFromSuperview();
    if (documentLabel_)
        documentLabel_->removeFromSuperview();
    // Stopped before the bar is brought back, so that no later tick hides it again. The bar
    // belongs to the navigation controller and must be left visible.
    if (timer_)
        timer_->invalidate();
    controlNavigationBar(true);
}
