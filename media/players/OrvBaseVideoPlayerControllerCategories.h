#pragma once

// Operations of the course video player kept apart from the player itself.
//
// OrvBaseVideoPlayerControllerAnimation: the transitions, 0.5 s each. Full screen moves the view
// to the key window and gives it the frame ((W - H) / 2, (H - W) / 2, H, W) for the screen's
// size (W, H) with a quarter turn (-pi/2 for orientation 3, +pi/2 otherwise): a landscape
// picture filling the portrait screen; the status bar hides with a fade when it is done. Inline
// takes the view out of the window, lets the owner put it back, turns it upright into the saved
// frame and shows the status bar. The full-screen flag changes when a transition has finished;
// until then a second request is ignored.
//
// OrvBaseVideoPlayerControllerShow: the factories. A frame without width or height becomes
// (0, 0, screen width, screen width x 0.5625); each callback may be empty; the stored wrappers
// refer to the controller weakly, and the dismissal's removes the view before calling back.
//
// Main thread only.
#include "media/players/OrvBaseVideoPlayerController.h"

#include "platform/kit/Application.h"

#include <functional>
#include <memory>
#include <string>

class OrvBaseVideoPlayerControllerAnimation {
public:
    using Controller = std::shared_ptr<OrvBaseVideoPlayerController>;

    static void transformedIntoFullScreen(const Controller& controller, int orientation);
    static void transformedIntoSmallScreen(const Controller& controller);
    // Stops and fades out; then the complete callback and the status bar shown.
    static void dismissPlayerController(const Controller& controller);
    static void setStatusBarHidden(bool hidden, kit::StatusBarAnimation animation);

private:
    OrvBaseVideoPlayerControllerAnimation() = delete;
};

class OrvBaseVideoPlayerControllerShow {
public:
    using FlagBlock = std::function<void(bool)>;

    static std::shared_ptr<OrvBaseVideoPlayerController> showStremingPlayerControllerByFrame(const kit::Rect& frame,
        FlagBlock willTransformedSmallScreenBlock, FlagBlock willChangeToFullscreenModeBlock,
        std::function<void()> dimissCompleteBlock);
    static std::shared_ptr<OrvBaseVideoPlayerController> showStremingPlayerControllerByVideoURL(const std::string& videoURL,
        const kit::Rect& frame, FlagBlock willTransformedSmallScreenBlock, FlagBlock willChangeToFullscreenModeBlock,
        std::function<void()> dimissCompleteBlock);

private:
    OrvBaseVideoPlayerControllerShow() = delete;
};
