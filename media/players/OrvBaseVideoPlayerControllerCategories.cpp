/*
 * Moves a player's view between its inline place and the key window, fades it out on dismissal,
 * and builds players with their callbacks installed. The controller's isFullscreenMode and
 * isTransforming flags decide whether a mode change may start; the completion of each animation
 * then settles both. Going full screen saves the frame that going inline later restores, so the
 * two work as a pair. The factories store wrapped callbacks on the controller, and the transitions
 * call them at fixed points: before the move, before the return, or after the fade.
 */
#include "media/players/OrvBaseVideoPlayerControllerCategories.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <numbers>

namespace {

// The same figure that the controller's duration() answers, written separately here; change both
// together.
constexpr double kTransitionDuration = 0.5;

// One zero side is enough to discard the whole rectangle, origin included. On a screen 320 wide, a
// frame of (10, 20, 300, 0) becomes (0, 0, 320, 180), a 16:9 picture.
kit::Rect defaultFrame(const kit::Rect& frame)
{
    if (frame.width() != 0 && frame.height() != 0)
        return frame;
    const double width = kit::Screen::main().size().width;
    return {0, 0, width, width * 0.5625};
}

} // namespace

using VideoPlayerAnimation = OrvBaseVideoPlayerControllerAnimation;

void VideoPlayerAnimation::transformedIntoFullScreen(const Controller& controller, int orientation)
{
    if (controller->isFullscreenMode() || controller->isTransforming())
        return;
    // Saved before anything moves, because the animation below overwrites the frame and
    // transformedIntoSmallScreen has no other source for the inline one.
    controller->setOriginFrame(controller->frame());
    if (controller->willChangeToFullscreenMode)
        controller->willChangeToFullscreenMode(true);
    const auto& view = controller->view();
    // Without a key window the view stays where it is, and the rest of the transition still runs.
    if (const auto window = kit::Application::shared().keyWindow())
        window->addSubview(view);
    const double angle = orientation == 3 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    const kit::Size screen = kit::Screen::main().size();
    const double w = screen.width;
    const double h = screen.height;
    controller->setTransforming(true);
    kit::View::animate(
        kTransitionDuration,
        [&] {
            // Width and height are swapped and the centre is kept on the screen's centre, so the
            // quarter turn lands exactly on the screen. For 375 x 667 the frame is (-146, 146,
            // 667, 375), centred at (187.5, 333.5); turned, it covers 375 x 667.
            controller->setFrame({(w - h) / 2, (h - w) / 2, h, w});
            if (const auto& overlay = controller->playerView())
                overlay->setFrame({0, 0, h, w});
            view->setTransform(kit::Transform::rotation(angle));
        },
        foundation::bindWeak(controller, [&self = *controller](bool) {
            // The animation's flag is ignored, so the mode is settled whatever value it passes.
            // The raw reference relies on bindWeak for the controller's lifetime.
            self.setTransforming(false);
            self.setIsFullscreenMode(true);
            setStatusBarHidden(true, kit::StatusBarAnimation::Fade);
        }));
}

void VideoPlayerAnimation::transformedIntoSmallScreen(const Controller& controller)
{
    if (!controller->isFullscreenMode() || controller->isTransforming())
        return;
    const auto& view = controller->view();
    // Taken out before the callback, so the owner receives a view without a parent and can insert
    // it into its own screen before the animation starts.
    view->removeFromSuperview();
    if (controller->willTransformedSmallScreen)
        controller->willTransformedSmallScreen(false);
    controller->setTransforming(true);
    kit::View::animate(
        kTransitionDuration,
        [&] {
            // The turn is undone first, so the saved frame is applied to an upright view; the
            // overlay then reads bounds that already have the inline size.
            view->setTransform(kit::Transform::identity());
            controller->setFrame(controller->originFrame());
            if (const auto& overlay = controller->playerView())
                overlay->setFrame(view->bounds());
        },
        foundation::bindWeak(controller, [&self = *controller](bool) {
            self.setTransforming(false);
            self.setIsFullscreenMode(false);
            setStatusBarHidden(false, kit::StatusBarAnimation::Fade);
        }));
}

void VideoPlayerAnimation::dismissPlayerController(const Controller& controller)
{
    // Playback ends before the fade starts, so no sound runs on under a vanishing picture.
    controller->stop();
    const auto& view = controller->view();
    kit::View::animate(kTransitionDuration, [&] { view->setAlpha(0); },
        foundation::bindWeak(controller, [&self = *controller](bool) {
            if (self.dimissCompleteBlock)
                self.dimissCompleteBlock();
            setStatusBarHidden(false, kit::StatusBarAnimation::Fade);
        }));
}

void VideoPlayerAnimation::setStatusBarHidden(bool hidden, kit::StatusBarAnimation animation)
{
    kit::Application::shared().setStatusBarHidden(hidden, animation);
}

namespace {

using FlagBlock = OrvBaseVideoPlayerControllerShow::FlagBlock;

// The callbacks as the controller keeps them: each refers to the controller weakly.
void installCallbacks(const std::shared_ptr<OrvBaseVideoPlayerController>& controller, FlagBlock small,
    FlagBlock fullscreen, std::function<void()> complete)
{
    // The wrappers are stored inside the controller itself, so a strong pointer here would form a
    // cycle and keep it alive for good.
    std::weak_ptr<OrvBaseVideoPlayerController> weak = controller;
    // The wrapper is set even when the owner passed no callback, so the emptiness test has to be
    // made inside it.
    controller->willTransformedSmallScreen = [weak, small = std::move(small)](bool flag) {
        if (weak.lock() && small)
            small(flag);
    };
    controller->willChangeToFullscreenMode = [weak, fullscreen = std::move(fullscreen)](bool flag) {
        if (weak.lock() && fullscreen)
            fullscreen(flag);
    };
    controller->dimissCompleteBlock = [weak, complete = std::move(complete)] {
        // The strong pointer is held to the end of the wrapper, so the controller survives even if
        // the owner's callback releases it.
        const auto alive = weak.lock();
        if (!alive)
            return;
        alive->view()->removeFromSuperview();
        if (complete)
            complete();
    };
}

} // namespace

std::shared_ptr<OrvBaseVideoPlayerController> OrvBaseVideoPlayerControllerShow::showStremingPlayerControllerByFrame(
    const kit::Rect& frame, FlagBlock willTransformedSmallScreenBlock, FlagBlock willChangeToFullscreenModeBlock,
    std::function<void()> dimissCompleteBlock)
{
    auto controller = OrvBaseVideoPlayerController::initWithFrame(defaultFrame(frame));
    installCallbacks(controller, std::move(willTransformedSmallScreenBlock), std::move(willChangeToFullscreenModeBlock),
        std::move(dimissCompleteBlock));
    return controller;
}

std::shared_ptr<OrvBaseVideoPlayerController> OrvBaseVideoPlayerControllerShow::showStremingPlayerControllerByVideoURL(
    const std::string& videoURL, const kit::Rect& frame, FlagBlock willTransformedSmallScreenBlock,
    FlagBlock willChangeToFullscreenModeBlock, std::function<void()> dimissCompleteBlock)
{
    // The address is handed over during construction, before the callbacks are stored on the next
    // lines.
    auto controller = OrvBaseVideoPlayerController::initWithFrame(defaultFrame(frame), videoURL);
    installCallbacks(controller, std::move(willTransformedSmallScreenBlock), std::move(willChangeToFullscreenModeBlock),
        std::move(dimissCompleteBlock));
    return controller;
}
