#pragma once

// The course video player: the movie player with the overlay OrvBaseVideoPlayerView over its
// picture. It plays a network or local address inline in a rectangle of its owner's screen or
// full screen on the key window (a quarter turn, 0.5 s transitions, the status bar faded),
// ticks every 0.4 s on its own timer (the overlay's time and slider, and the owner's position
// callback), seeks from the slider and from horizontal pans, returns to the start at the end of
// a video whose duration it knows, shows a busy indicator while playback is interrupted, pauses
// on entering the background and on "NotificationCustomVideoControllerStopPlay", resumes on
// "NotificationCustomVideoControllerPausePlay" and when the audio route loses its old output.
//
// Guarantees:
// - the duration is measured off the main thread and taken when it arrives (once non-zero it
//   stays for the life of the controller); `duration()` answers the transition length;
// - content that cannot be played stops the busy indicator;
// - the overlay callbacks, the timer, the factory wrappers and every observer refer to the
//   controller weakly, so it ends when its owner lets it go, and its observers with it;
// - a transition asked for while one is under way, or into the mode it is in, does nothing.
//
// The transitions and the factories are OrvBaseVideoPlayerControllerAnimation and
// OrvBaseVideoPlayerControllerShow (OrvBaseVideoPlayerControllerCategories.h). Main thread only.
#include "media/players/OrvBaseVideoPlayerView.h"

#include "platform/devices/media/MoviePlayerController.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/kit/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class OrvBaseVideoPlayerController : public devices::MoviePlayerController, public OrvBaseVideoPlayerViewDelegate {
public:
    static constexpr const char* kStopPlayNotification = "NotificationCustomVideoControllerStopPlay";
    static constexpr const char* kPausePlayNotification = "NotificationCustomVideoControllerPausePlay";
    static constexpr double kTickInterval = 0.4;

    // A controller whose view has the frame, set up, without content.
    static std::shared_ptr<OrvBaseVideoPlayerController> initWithFrame(const kit::Rect& frame);
    // The same, playing the address.
    static std::shared_ptr<OrvBaseVideoPlayerController> initWithFrame(const kit::Rect& frame, std::string contentURL);

    OrvBaseVideoPlayerController();
    ~OrvBaseVideoPlayerController() override;

    // The length of every transition (0.5 s); the video's length is maxValue().
    double duration() const override { return 0.5; }

    // Stops, takes the address and plays.
    void setContentURL(std::string contentURL) override;
    const std::string& url() const { return url_; }
    // Keeps the address and plays it.
    void setUrl(std::string url);
    // The view's frame; the overlay fills it and is laid out at once.
    void setFrame(const kit::Rect& frame);
    kit::Rect frame() const;

    bool isHidden() const { return isHidden_; }
    // Hides or shows the view; on showing, the control bar hides 6 s later.
    void hiddenVideoView(bool hidden);
    bool isFullscreenMode() const { return isFullscreenMode_; }
    void setIsFullscreenMode(bool fullscreen) { isFullscreenMode_ = fullscreen; }
    // The video's length in whole seconds, 0 until measured.
    double maxValue() const { return maxValue_; }
    // True while a transition runs.
    bool isTransforming() const { return transforming_; }
    void setTransforming(bool transforming) { transforming_ = transforming; }
    kit::Rect originFrame() const { return originFrame_; }
    void setOriginFrame(const kit::Rect& frame) { originFrame_ = frame; }
    const std::shared_ptr<OrvBaseVideoPlayerView>& playerView() const { return playerView_; }

    // The playback position in seconds on every tick.
    std::function<void(double)> currentPlayTime;
    std::function<void()> dimissCompleteBlock;
    std::function<void(bool)> willTransformedSmallScreen;
    std::function<void(bool)> willChangeToFullscreenMode;

    // The progress timer.
    void signal_progessDispose();
    void signal_stopTimer();
    void signal_stopAllTimer() { signal_stopTimer(); }
    // On the main queue: stops the timer, then playback.
    void signal_stopVideoPlay();
    bool isTimerRunning() const { return timer_ != nullptr; }
    void didChangeProgessValue();

    // Seeks to |seconds|; answers the new position.
    double updateCurrentPlaybackTime(double seconds);
    void updateCurrentPlayTimeByValue(double value);
    void touchEndedForValue(double value);

    // OrvBaseVideoPlayerViewDelegate.
    bool answersProgessControlEventTouchBeganForSlider() const override { return true; }
    void progessControlEventTouchBeganForSlider(kit::Slider* slider) override;
    bool answersProgessControlEventTouchEndedForValue() const override { return true; }
    void progessControlEventTouchEndedForValue(double value) override;

    // The duration of the address in whole seconds, read synchronously (it blocks on network).
    double videoDuration();
    static double totalLengthVideoByURL(const std::string& url);

    void configObserver();
    void appProgramStateChangeObserver();
    void cancelObserver();

private:
    void setup();
    std::shared_ptr<OrvBaseVideoPlayerController> self();
    void playbackStateDidChange();
    void loadStateDidChange();
    void playbackDidFinish(const foundation::Notification& notification);
    // Measures the duration off the main thread once per address.
    void measureDuration();
    void takeDuration(double seconds);

    std::string url_;
    bool isHidden_ = false;
    bool isFullscreenMode_ = false;
    bool transforming_ = false;
    double maxValue_ = 0;
    kit::Rect originFrame_;
    std::shared_ptr<OrvBaseVideoPlayerView> playerView_;
    std::shared_ptr<foundation::Timer> timer_;
    // The address whose duration is being measured, empty when none.
    std::string measuring_;
};
