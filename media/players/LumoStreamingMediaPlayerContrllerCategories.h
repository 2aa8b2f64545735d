#pragma once

// Operations of the streaming player kept apart from the player itself.
//
// LumoStreamingMediaPlayerContrllerAnimation: the window animations. Fades take `duration`
// (0.5 s); the turn to full screen takes 0.3 s and sets the frame
// ((H - W) / 2, (W - H) / 2, W, H) for the screen's size (W, H) with a quarter turn (-pi/2 for
// landscape left, +pi/2 otherwise); the way back restores the saved frame. The full-screen flag
// changes when a turn has finished.
//
// LumoStreamingMediaPlayerContrllerShow: the one-call opener.
//
// LumoStreamingMediaPlayerContrllerThumbnailImage: the still frame of an address at t / 60 s.
//
// Main thread only, except thumbnailImageForVideoURL (any thread; it blocks on network).
#include "media/players/LumoStreamingMediaPlayerContrller.h"

#include "platform/graphics/Image.h"
#include "platform/kit/Application.h"

#include <memory>
#include <string>

class LumoStreamingMediaPlayerContrllerAnimation {
public:
    using Controller = std::shared_ptr<LumoStreamingMediaPlayerContrller>;

    static double duration() { return 0.5; }
    // Adds the view to the key window (the first window without one) and fades it in; then the
    // status bar hides with a fade.
    static void showInWindow(const Controller& controller);
    // Stops and fades out; then the complete callback and the status bar shown with a fade.
    static void dismissPlayerController(const Controller& controller);
    static void transformedIntoFullScreen(const Controller& controller, kit::DeviceOrientation orientation);
    static void transformedIntoSmallScreen(const Controller& controller);
    static void setStatusBarHidden(bool hidden, kit::StatusBarAnimation animation);

private:
    LumoStreamingMediaPlayerContrllerAnimation() = delete;
};

class LumoStreamingMediaPlayerContrllerShow {
public:
    // A player of the address in the frame (a frame without width becomes the screen's width at
    // 16:9 at the top left), shown in the window and playing; dismissing it removes its view.
    // The caller keeps it alive.
    static std::shared_ptr<LumoStreamingMediaPlayerContrller> showStremingPlayerControllerByVideoURL(
        const std::string& videoURL, kit::Rect frame);

private:
    LumoStreamingMediaPlayerContrllerShow() = delete;
};

class LumoStreamingMediaPlayerContrllerThumbnailImage {
public:
    // The frame of the video at t / 60 seconds, or a null image when none could be made.
    static graphics::Image thumbnailImageForVideoURL(const std::string& videoURL, long t);

private:
    LumoStreamingMediaPlayerContrllerThumbnailImage() = delete;
};
