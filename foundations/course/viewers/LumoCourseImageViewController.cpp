/*
 * Shows one picture over the whole screen, read from a local file or fetched over HTTP.
 * viewDidLoad picks the source, and both paths end in loadImageViewWithImage, which either builds
 * the zoomable picture or closes the screen. A tap, the cancel button, bad data and, for fetched
 * pictures, loss of the foreground all close through popScreen. Callbacks hold the screen weakly,
 * so a late one does nothing once it is gone. A shared_ptr must own the screen, because loading
 * calls shared_from_this.
 */
#include "foundations/course/viewers/LumoCourseImageViewController.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/net/DataRequest.h"

#include <algorithm>
#include <utility>

namespace {

// The close button over the top-left corner, under the status bar.
constexpr double kCloseSide = 40;
constexpr double kCloseMargin = 12;
constexpr const char* kCloseImageName = "pt_pub_close";

} // namespace

namespace {

// Registers the class during static initialisation; the comma expression yields true only so that
// there is a value to initialise the constant with.
const bool lumoCourseImageViewControllerRegistered = (foundation::registerClasses<LumoCourseImageViewController>(), true);

// Centre of the zoomed view: the middle of the content, or of the bounds where the content is
// smaller.
kit::Point zoomedCentre(const kit::ScrollView& scrollView)
{
    // Content 400 by 200 in bounds 400 by 800 gives x = 200 + 0 and y = 100 + 300 = 400, the
    // middle of the bounds. Where the content is larger than the bounds, max drops the negative
    // slack and the centre stays at half the content.
    const kit::Size content = scrollView.contentSize();
    const kit::Size bounds = scrollView.bounds().size;
    return {content.width / 2 + std::max(0.0, (bounds.width - content.width) / 2),
        content.height / 2 + std::max(0.0, (bounds.height - content.height) / 2)};
}

} // namespace

// The request may still be running and the observer still registered here, since the screen can be
// released without going through popScreen.
LumoCourseImageViewController::~LumoCourseImageViewController()
{
    stopObservingResign();
    if (request_)
        request_->cancel();
    // An alert left up would outlive the screen it belongs to.
    if (alertView_ && alertView_->isVisible())
        alertView_->dismiss(0, false);
}

// Zero stands for no observer. The exchange clears the token as it is used, so popScreen and the
// destructor can both call this and the observer is removed once.
void LumoCourseImageViewController::stopObservingResign()
{
    if (resignToken_)
        foundation::NotificationCenter::defaultCenter().removeObserver(std::exchange(resignToken_, 0));
}

// The address must be in place before the view loads, because viewDidLoad reads it to start the
// request.
std::shared_ptr<LumoCourseImageViewController> LumoCourseImageViewController::initWithImageUrlString(
    std::string imageUrlString)
{
    auto screen = std::make_shared<LumoCourseImageViewController>();
    screen->imageUrlString = std::move(imageUrlString);
    return screen;
}

std::shared_ptr<LumoCourseImageViewController> LumoCourseImageViewController::initWithImagePath(std::string imagePath)
{
    auto screen = std::make_shared<LumoCourseImageViewController>();
    screen->imagePath = std::move(imagePath);
    return screen;
}

std::string LumoCourseImageViewController::loadingMessage(int percent)
{
    return "\n正在加载中 : " + std::to_string(percent) + "%";
}

void LumoCourseImageViewController::viewDidLoad()
{
    LumoCourseTypeBaseViewController::viewDidLoad();
    view()->setBackgroundColor(kit::Color::white());
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // With the bars hidden the picture needs a close control a user can see; it does what a tap
    // on the picture does.
    const double top = kit::Screen::main().statusBarHeight() + kCloseMargin;
    closeButton_ = std::make_shared<kit::Button>(kit::Rect{kCloseMargin, top, kCloseSide, kCloseSide});
    closeButton_->setImage(LumoBundleImage::named(kCloseImageName));
    closeButton_->setAccessibilityIdentifier("close");
    closeButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (const auto self = std::static_pointer_cast<LumoCourseImageViewController>(weak.lock()))
            self->tapImage();
    }, this);
    view()->addSubview(closeButton_);
    // A file path wins over an address. The early return below skips the alert, the request and
    // the resign observer, which is why a screen opened with a file stays when the application
    // resigns active.
    if (!imagePath.empty()) {
        const auto image = graphics::Image::fromFile(imagePath);
        // The file is already read at this point; only the display waits. The lambda keeps its own
        // copy of the image and a weak reference to the screen.
        foundation::RunLoop::main().postAfter(kFileImageDelay, [weak, image] {
            if (const auto self = std::static_pointer_cast<LumoCourseImageViewController>(weak.lock()))
                self->loadImageViewWithImage(image);
        });
        return;
    }
    startLoading();
    resignToken_ = foundation::NotificationCenter::defaultCenter().addObserver(
        kit::Application::WillResignActiveNotification, [weak](const foundation::Notification&) {
            if (const auto self = std::static_pointer_cast<LumoCourseImageViewController>(weak.lock()))
                self->resignActive();
        });
}

void LumoCourseImageViewController::startLoading()
{
    const auto self = std::static_pointer_cast<LumoCourseImageViewController>(shared_from_this());
    alertView_ = kit::AlertController::alert(kAlertTitle, loadingMessage(0), std::string(kCancelTitle));
    alertView_->setDelegate(self);
    alertView_->show();

    std::weak_ptr<LumoCourseImageViewController> weak = self;
    auto request = net::Request::get(imageUrlString);
    request.timeout = kRequestTimeout;
    // The request is held in a member so that the destructor can cancel it if the screen goes
    // first.
    request_ = net::DataRequest::start(
        std::move(request), net::CachePolicy::ReturnCacheDataElseLoad,
        [weak](std::int64_t received, std::int64_t expected) {
            const auto screen = weak.lock();
            // Without a length the percentage means nothing: the alert keeps what it shows.
            if (!screen || !screen->alertView_ || expected <= 0)
                return;
            // The division is done in double and the cast drops the fraction: 512 of 2048 bytes
            // shows 25, and 999 of 1000 shows 99.
            const auto percent = static_cast<int>(static_cast<double>(received) / static_cast<double>(expected) * 100);
            screen->alertView_->setMessage(loadingMessage(percent));
        },
        [weak](const net::Response& response) {
            const auto screen = weak.lock();
            if (!screen)
                return;
            // Dropped before the outcome is looked at, so the destructor has no finished request
            // to cancel. On a failed answer the alert stays up, and its button is the way out.
            screen->request_.reset();
            if (!response.ok())
                return;
            if (screen->alertView_)
                screen->alertView_->dismiss(0, true);
            // A body that does not decode arrives as a null image, which loadImageViewWithImage
            // answers by closing the screen.
            screen->loadImageViewWithImage(graphics::Image::decode(std::string_view(response.body)));
        });
}

// The bar belongs to the navigation controller and is shared with the other screens, so
// viewWillDisappear has to show it again.
void LumoCourseImageViewController::viewWillAppear(bool animated)
{
    LumoCourseTypeBaseViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
}

void LumoCourseImageViewController::viewWillDisappear(bool animated)
{
    LumoCourseTypeBaseViewController::viewWillDisappear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
}

void LumoCourseImageViewController::popScreen()
{
    // The screen is going away: leaving the foreground no longer concerns it. Only the screen
    // itself is popped, never one shown above it.
    stopObservingResign();
    // With no navigation controller, or with another screen on top, nothing is popped, but the
    // observer is gone all the same.
    auto* navigation = navigationController();
    if (navigation && navigation->topViewController().get() == this)
        navigation->popViewController(true);
}

void LumoCourseImageViewController::loadImageViewWithImage(const graphics::Image& image)
{
    if (image.isNull()) {
        popScreen();
        // The lambda captures nothing of the screen, so the message still appears after the pop
        // has released it.
        foundation::RunLoop::main().postAfter(
            kBadImageToastDelay, [] { LumoCommonMethod::alertDisappearMessage(kBadImageMessage); });
        return;
    }
    const auto self = std::static_pointer_cast<LumoCourseImageViewController>(shared_from_this());
    const kit::Size viewSize = view()->frame().size;
    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, viewSize.width, viewSize.height});
    scrollView_->setContentInset({});
    scrollView_->setDelegate(self);

    const kit::Size picture = image.size();
    const double width = viewSize.width;
    // Scales the height with the width: a 1000 by 3000 picture in a 400 by 800 view becomes 400 /
    // 1000 * 3000 = 1200 high and scrolls, while a 1000 by 500 one becomes 200 high and is centred
    // below.
    const double height = width / picture.width * picture.height;
    imageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, width, height});
    imageView_->setImage(image);
    if (height < viewSize.height)
        imageView_->setCenter({viewSize.width / 2, viewSize.height / 2});
    scrollView_->setContentSize(imageView_->frame().size);
    imageView_->setUserInteractionEnabled(true);
    std::weak_ptr<LumoCourseImageViewController> weak = self;
    auto tap = std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (const auto screen = weak.lock())
            screen->tapImage();
    });
    imageView_->addGestureRecognizer(tap);
    scrollView_->addSubview(imageView_);
    // Goes under the close button, which viewDidLoad added earlier; placed on top, the scroll view
    // would cover it.
    view()->insertSubviewBelow(scrollView_, closeButton_.get());

    // Opens filling the width; zooming out stops where the picture fits the screen.
    scrollView_->setMaximumZoomScale(1);
    // The picture was laid out at the view's width, so byWidth is 1 and the height decides. At
    // 1200 high in an 800 high view the minimum is about 0.67; at 200 high byHeight is 4, so the
    // minimum stays 1 and there is nothing to zoom.
    const float byWidth = static_cast<float>(viewSize.width / imageView_->frame().width());
    const float byHeight = static_cast<float>(viewSize.height / imageView_->frame().height());
    scrollView_->setMinimumZoomScale(std::min(byWidth, byHeight));

    // The picture now lies under the status bar: its marks follow what it shows there.
    const auto* navigation = navigationController();
    // Asks for the update only while the view is in a window and no other screen lies above it.
    if (view()->window() && (!navigation || navigation->topViewController().get() == this))
        setNeedsStatusBarAppearanceUpdate();
}

void LumoCourseImageViewController::tapImage() { popScreen(); }

// Reached through the observer that only the address path registers. The alert is taken down
// first, without animation, so that it does not stay over the screen below.
void LumoCourseImageViewController::resignActive()
{
    if (alertView_ && alertView_->isVisible())
        alertView_->dismiss(0, false);
    popScreen();
}

void LumoCourseImageViewController::alertClickedButton(kit::AlertController&, long index)
{
    if (index == 0)
        popScreen();
}

std::shared_ptr<kit::View> LumoCourseImageViewController::viewForZooming(kit::ScrollView&) { return imageView_; }

// Zooming changes the content size, so the centre is worked out again at each step; otherwise a
// picture smaller than the screen would drift from the middle.
void LumoCourseImageViewController::scrollViewDidZoom(kit::ScrollView& scrollView)
{
    if (imageView_)
        imageView_->setCenter(zoomedCentre(scrollView));
}
