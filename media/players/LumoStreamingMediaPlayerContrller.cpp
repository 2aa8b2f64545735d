/*
 * Prepares a movie player with a black view, no platform controls and its own overlay, and turns
 * it with the device. Both factories create the object first and then call setup, which registers
 * the observers and creates the overlay. Orientation changes arrive through the notification
 * center and go on to the animation class, which calls back into setFrame and the full-screen
 * flag. The observers are registered under this object's address, and the destructor removes them
 * by it.
 */
#include "media/players/LumoStreamingMediaPlayerContrller.h"

#include "media/players/LumoStreamingMediaPlayerContrllerCategories.h"

#include "platform/foundation/loop/NotificationCenter.h"

std::shared_ptr<LumoStreamingMediaPlayerContrller> LumoStreamingMediaPlayerContrller::initWithContentURL(
    std::string contentURL)
{
    auto controller = std::make_shared<LumoStreamingMediaPlayerContrller>(std::move(contentURL));
    // setup takes a weak pointer to the controller through shared_from_this, so it can only run
    // once a shared_ptr owns it. The address went straight to the base class here, so this path
    // does not call play.
    controller->setup();
    return controller;
}

std::shared_ptr<LumoStreamingMediaPlayerContrller> LumoStreamingMediaPlayerContrller::initWithFrame(const kit::Rect& frame)
{
    auto controller = std::make_shared<LumoStreamingMediaPlayerContrller>();
    // The frame goes to the view directly because the overlay does not exist until setup.
    controller->view()->setFrame(frame);
    controller->setup();
    return controller;
}

LumoStreamingMediaPlayerContrller::LumoStreamingMediaPlayerContrller() = default;

LumoStreamingMediaPlayerContrller::LumoStreamingMediaPlayerContrller(std::string contentURL)
    : devices::MoviePlayerController(std::move(contentURL))
{
}

LumoStreamingMediaPlayerContrller::~LumoStreamingMediaPlayerContrller()
{
    // Handlers go first, so no orientation change can be delivered while the device's
    // notifications are being ended.
    cancelObserver();
    auto& device = kit::Device::current();
    if (device.isGeneratingDeviceOrientationNotifications())
        device.endGeneratingDeviceOrientationNotifications();
}

void LumoStreamingMediaPlayerContrller::setup()
{
    view()->setBackgroundColor(kit::Color::black());
    setControlStyle(devices::MovieControlStyle::None);
    configObserver();
    kvoToRotating();
    playerView_ = std::make_shared<LumoStreamingMediaPlayerView>();
    // Calling an empty std::function throws, so the overlay's callbacks start out with targets
    // that do nothing.
    playerView_->sliderTouchEnd = [](double) {};
    playerView_->sliderDidChange = [](long) {};
    playerView_->sliderTouchBegan = [] {};
}

void LumoStreamingMediaPlayerContrller::setContentURL(std::string contentURL)
{
    // The old content is stopped before the address is replaced, and play comes last so that it
    // applies to the new one.
    stop();
    devices::MoviePlayerController::setContentURL(std::move(contentURL));
    play();
}

void LumoStreamingMediaPlayerContrller::setFrame(const kit::Rect& frame)
{
    view()->setFrame(frame);
    // Before setup there is no overlay, and only the view takes the frame.
    if (!playerView_)
        return;
    // The overlay's origin is 0, 0 because its frame is relative to the view: a view at {0, 100,
    // 320, 180} gets an overlay of {0, 0, 320, 180}.
    playerView_->setFrame({0, 0, frame.width(), frame.height()});
    playerView_->setNeedsLayout();
    playerView_->layoutIfNeeded();
}

kit::Rect LumoStreamingMediaPlayerContrller::frame() const { return view()->frame(); }

void LumoStreamingMediaPlayerContrller::configObserver()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Limits these handlers to notifications sent by this player, so those of another player do
    // not reach them.
    const auto sender = foundation::NotificationObject::fromSender(this);
    for (const char* name : {PlaybackStateDidChangeNotification, LoadStateDidChangeNotification,
             ReadyForDisplayDidChangeNotification, DurationAvailableNotification})
        center.addObserver(name, [](const foundation::Notification&) {}, sender, this);
}

void LumoStreamingMediaPlayerContrller::cancelObserver()
{
    // Orientation following is registered under the same owner, so this call ends it too.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

void LumoStreamingMediaPlayerContrller::kvoToRotating()
{
    auto& device = kit::Device::current();
    device.beginGeneratingDeviceOrientationNotifications();
    // The notification center keeps the handler, so a strong pointer would keep the controller
    // alive and its destructor, which removes the handler, would never run.
    std::weak_ptr<LumoStreamingMediaPlayerContrller> weak =
        std::static_pointer_cast<LumoStreamingMediaPlayerContrller>(shared_from_this());
    foundation::NotificationCenter::defaultCenter().addObserver(
        kit::Device::OrientationDidChangeNotification,
        [weak](const foundation::Notification&) {
            if (const auto self = weak.lock())
                self->orientationDidChange(kit::Device::current().orientation());
        },
        {}, this);
}

void LumoStreamingMediaPlayerContrller::orientationDidChange(kit::DeviceOrientation orientation)
{
    using Animation = LumoStreamingMediaPlayerContrllerAnimation;
    const auto self = std::static_pointer_cast<LumoStreamingMediaPlayerContrller>(shared_from_this());
    switch (orientation) {
    case kit::DeviceOrientation::LandscapeLeft:
    case kit::DeviceOrientation::LandscapeRight:
        // The orientation is passed along because it decides the direction of the quarter turn.
        // Going from one landscape side to the other while full screen changes nothing, as the
        // callee returns on the flag.
        Animation::transformedIntoFullScreen(self, orientation);
        break;
    case kit::DeviceOrientation::Portrait:
    case kit::DeviceOrientation::PortraitUpsideDown:
        Animation::transformedIntoSmallScreen(self);
        break;
    default:
        break;
    }
}
