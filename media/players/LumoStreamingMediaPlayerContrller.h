#pragma once

// A minimal floating video player on the movie player: shown in a 16:9 box at the top of the key
// window (fading in), turned to fill the screen when the device turns to landscape and back to
// the box when it turns upright, faded out and removed by a dismiss. The platform's own controls
// are never shown; playback starts as soon as an address is set.
//
// Guarantees: a turn to landscape while already full screen, or upright while in the box,
// changes nothing; face up, face down and an unknown orientation change nothing. The device
// orientation and notification observers end with the controller; the callbacks it keeps refer
// to it weakly. Main thread only.
//
// The window animations, the one-call opener and the still frame of an address are the classes
// of LumoStreamingMediaPlayerContrllerCategories.h.
#include "media/players/LumoStreamingMediaPlayerView.h"

#include "platform/devices/media/MoviePlayerController.h"
#include "platform/kit/Device.h"
#include "platform/kit/Geometry.h"

#include <functional>
#include <memory>
#include <string>

class LumoStreamingMediaPlayerContrller : public devices::MoviePlayerController {
public:
    // A player of the address, set up.
    static std::shared_ptr<LumoStreamingMediaPlayerContrller> initWithContentURL(std::string contentURL);
    // A player without content whose view has the frame, set up.
    static std::shared_ptr<LumoStreamingMediaPlayerContrller> initWithFrame(const kit::Rect& frame);

    LumoStreamingMediaPlayerContrller();
    explicit LumoStreamingMediaPlayerContrller(std::string contentURL);
    ~LumoStreamingMediaPlayerContrller() override;

    // Black view, no platform controls, the observers and the overlay.
    void setup();
    // Stops, takes the address and plays.
    void setContentURL(std::string contentURL) override;
    // The view's frame; the overlay fills it and is laid out at once.
    void setFrame(const kit::Rect& frame);
    kit::Rect frame() const;

    const std::shared_ptr<LumoStreamingMediaPlayerView>& playerView() const { return playerView_; }
    bool isFullscreenMode() const { return isFullscreenMode_; }
    void setIsFullscreenMode(bool fullscreen) { isFullscreenMode_ = fullscreen; }
    kit::Rect originFrame() const { return originFrame_; }
    void setOriginFrame(const kit::Rect& frame) { originFrame_ = frame; }

    std::function<void()> dimissCompleteBlock;
    std::function<void()> willTransformedSmallScreen;
    std::function<void()> willChangeToFullscreenMode;

    // The player's notifications, each with a handler that does nothing; removed by cancelObserver.
    void configObserver();
    void cancelObserver();
    // Follows the device: landscape goes full screen, portrait back to the box.
    void kvoToRotating();

private:
    void orientationDidChange(kit::DeviceOrientation orientation);

    std::shared_ptr<LumoStreamingMediaPlayerView> playerView_;
    bool isFullscreenMode_ = false;
    kit::Rect originFrame_;
};
