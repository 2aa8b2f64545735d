/*
 * Moves the player's view in and out of the window and between its box and full screen, opens a
 * player in one call, and takes still frames from a video. The opener creates the controller,
 * shows it and only then gives it the address, which starts playback. The two turns share state
 * kept on the controller: the full-screen flag decides whether a turn runs, and the saved frame is
 * what the way back restores.
 */
#include "media/players/LumoStreamingMediaPlayerContrllerCategories.h"

#include "platform/devices/media/Player.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <numbers>

namespace {

constexpr double kFullScreenDuration = 0.3;

} // namespace

using StreamingAnimation = LumoStreamingMediaPlayerContrllerAnimation;

void StreamingAnimation::showInWindow(const Controller& controller)
{
    auto& application = kit::Application::shared();
    auto window = application.keyWindow();
    // Without any window the view is not attached, yet the fade and the hiding of the status bar
    // still run.
    if (!window) {
        const auto windows = application.windows();
        if (!windows.empty())
            window = windows.front();
    }
    const auto& view = controller->view();
    if (window)
        window->addSubview(view);
    // The view must be transparent before the animation begins, or there would be nothing to fade
    // in. The blocks copy the view's pointer, which keeps it alive during the fade.
    view->setAlpha(0);
    kit::View::animate(
        duration(), [view] { view->setAlpha(1); },
        [](bool) { setStatusBarHidden(true, kit::StatusBarAnimation::Fade); });
}

void StreamingAnimation::dismissPlayerController(const Controller& controller)
{
    // Playback ends before the fade. The view is only made transparent here; taking it out of its
    // window is left to dimissCompleteBlock.
    controller->stop();
    const auto& view = controller->view();
    kit::View::animate(duration(), [view] { view->setAlpha(0); },
        [weak = std::weak_ptr(controller)](bool) {
            // The controller may be gone by the end of the fade. The callback is then skipped, but
            // the status bar still comes back.
            if (const auto alive = weak.lock(); alive && alive->dimissCompleteBlock)
                alive->dimissCompleteBlock();
            setStatusBarHidden(false, kit::StatusBarAnimation::Fade);
        });
}

void StreamingAnimation::transformedIntoFullScreen(const Controller& controller, kit::DeviceOrientation orientation)
{
    if (controller->isFullscreenMode())
        return;
    const double angle = orientation == kit::DeviceOrientation::LandscapeLeft ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    // Saved before the frame changes, since transformedIntoSmallScreen restores exactly this
    // value.
    controller->setOriginFrame(controller->frame());
    const kit::Size screen = kit::Screen::main().size();
    const double w = screen.width;
    const double h = screen.height;
    kit::View::animate(
        kFullScreenDuration,
        [&] {
            // The frame is centred on (h / 2, w / 2), so a quarter turn about its centre makes it
            // cover (0, 0) to (h, w). With w = 375 and h = 667 it is {146, -146, 375, 667},
            // centred on (333.5, 187.5). The frame is set before the rotation because a frame is
            // not meaningful on a rotated view.
            controller->setFrame({(h - w) / 2, (w - h) / 2, w, h});
            controller->view()->setTransform(kit::Transform::rotation(angle));
        },
        foundation::bindWeak(controller, [&self = *controller](bool) {
            // The handler holds a plain reference and relies on bindWeak to skip it once the
            // controller is gone. The flag is set first, so the callback already sees the new
            // mode.
            self.setIsFullscreenMode(true);
            if (self.willChangeToFullscreenMode)
                self.willChangeToFullscreenMode();
        }));
}

void StreamingAnimation::transformedIntoSmallScreen(const Controller& controller)
{
    if (!controller->isFullscreenMode())
        return;
    kit::View::animate(
        duration(),
        [&] {
            // The rotation is removed before the frame is restored, the reverse of the order used
            // on the way in.
            controller->view()->setTransform(kit::Transform::identity());
            controller->setFrame(controller->originFrame());
            setStatusBarHidden(false, kit::StatusBarAnimation::Fade);
        },
        foundation::bindWeak(controller, [&self = *controller](bool) {
            self.setIsFullscreenMode(false);
            if (self.willTransformedSmallScreen)
                self.willTransformedSmallScreen();
        }));
}

void StreamingAnimation::setStatusBarHidden(bool hidden, kit::StatusBarAnimation animation)
{
    kit::Application::shared().setStatusBarHidden(hidden, animation);
}

std::shared_ptr<LumoStreamingMediaPlayerContrller> LumoStreamingMediaPlayerContrllerShow::showStremingPlayerControllerByVideoURL(
    const std::string& videoURL, kit::Rect frame)
{
    // A width of zero or less replaces the whole frame, its position included: a screen 375 wide
    // gives {0, 0, 375, 210.9375}.
    if (frame.width() <= 0) {
        const double width = kit::Screen::main().size().width;
        frame = {0, 0, width, width * 0.5625};
    }
    auto controller = LumoStreamingMediaPlayerContrller::initWithFrame(frame);
    // The controller stores this block itself, so capturing it strongly would make it own itself
    // and never be freed.
    controller->dimissCompleteBlock = [weak = std::weak_ptr(controller)] {
        if (const auto alive = weak.lock())
            alive->view()->removeFromSuperview();
    };
    StreamingAnimation::showInWindow(controller);
    controller->setContentURL(videoURL);
    return controller;
}

graphics::Image LumoStreamingMediaPlayerContrllerThumbnailImage::thumbnailImageForVideoURL(
    const std::string& videoURL, long t)
{
    devices::AssetImageGenerator generator(devices::URLAsset::create(videoURL));
    // Applies the rotation stored with the track, so video filmed with the device turned comes out
    // upright.
    generator.appliesPreferredTrackTransform = true;
    generator.apertureMode = "encodedPixels";
    // The time is a count of sixtieths of a second, so t = 90 asks for the frame at 1.5 s.
    return generator.copyImageAtTime(devices::MediaTime{t, 60});
}
