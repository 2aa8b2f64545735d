#pragma once

// The overlay over the picture of the course video player. It holds what the user sees and
// touches: a clear touch surface with a tap (show or hide the control bar) and a one-finger pan
// (horizontal: seek; vertical on the left half, the middle included: screen brightness; vertical
// on the right half: system volume), the back button of the full-screen presentation, the
// control bar, the brightness, volume and seek-time indicators, and a busy indicator that spins
// from creation. Touches become callbacks for the owner; the owner shows states through the
// operations below.
//
// Guarantees: every callback refers to the overlay weakly; the owner's callbacks are installed
// one main-loop turn after showVideoPlayerViewForProgressProperty answers; a horizontal pan seeks
// by vx / 200 per change within 0 and maxValue, and while the duration is unknown (maxValue <= 0)
// it neither pauses nor seeks: the delegate hears neither its start nor its end.
#include "media/players/OrvBasePlayerIndicatorView.h"
#include "media/players/OrvVideoPlayerOperationView.h"
#include "platform/devices/media/VolumeView.h"
#include "platform/kit/Button.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/controls/Slider.h"

#include <functional>
#include <memory>
#include <string>

// Told of the start and end of horizontal pans (the player pauses, then seeks and plays). Both
// operations are optional: answers...() says whether the delegate has one.
class OrvBaseVideoPlayerViewDelegate {
public:
    virtual ~OrvBaseVideoPlayerViewDelegate() = default;
    virtual bool answersProgessControlEventTouchBeganForSlider() const { return false; }
    virtual void progessControlEventTouchBeganForSlider(kit::Slider*) {}
    virtual bool answersProgessControlEventTouchEndedForValue() const { return false; }
    virtual void progessControlEventTouchEndedForValue(double) {}
};

class OrvBaseVideoPlayerView : public kit::View {
public:
    using ValueBlock = std::function<void(double)>;
    using ButtonBlock = std::function<void(kit::Button&)>;

    enum PanDirection { PanDirectionHorizontal = 0, PanDirectionVertical = 1 };

    static constexpr double kBarHeight = 50;
    static constexpr double kIndicatorSide = 120;
    static constexpr double kSeekDivisor = 200;
    static constexpr double kLevelDivisor = -10000;

    // A new overlay; the six callbacks (each may be empty) are installed in the next turn of the
    // main loop.
    static std::shared_ptr<OrvBaseVideoPlayerView> showVideoPlayerViewForProgressProperty(
        const OrvProgressProperty& property, const kit::Rect& frame, ValueBlock didChangedValueBlock,
        ButtonBlock playVideoBlock, ButtonBlock scalingVideoBlock, ValueBlock didPanGestrueChangeValueBlock,
        ValueBlock touchEndedBlock, ValueBlock touchBeganBlock);
    // A new overlay with its view tree, the control bar made from the dictionary, the gestures,
    // the indicators and the busy indicator.
    static std::shared_ptr<OrvBaseVideoPlayerView> initWithFrame(const kit::Rect& frame, const OrvProgressProperty& property);

    // Starts (true) or stops (false) the busy indicator.
    void activityAnimationByIsStartAnimation(bool start);
    // The paused look of the play button.
    void updateState();
    // The playing look of the play button.
    void updateSelectedState();
    // value := position, maxValue := duration, and the bar's time text and slider; answers the text.
    std::string setTimeLabelValues(double position, double totalTime);
    double value() const { return value_; }
    double maxValue() const { return maxValue_; }
    // maxValue and the slider's maximum.
    void setMaxValue(double maxValue);
    // Lays out at once.
    void updateConstraint();
    void showAnimation();
    void hideAnimation();
    void dispath_afterHideAnimation();

    const std::shared_ptr<OrvVideoPlayerOperationView>& operationView() const { return operationView_; }
    const std::shared_ptr<kit::ActivityIndicator>& activityIndicatorView() const { return activityIndicatorView_; }
    const std::shared_ptr<kit::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<kit::View>& clearMask() const { return clearMask_; }
    const std::shared_ptr<OrvPlayerTimeIndicatorView>& timeIndicatorView() const { return timeIndicatorView_; }
    const std::shared_ptr<OrvPlayerBrightnessView>& brightnessIndicatorView() const { return brightnessIndicatorView_; }
    const std::shared_ptr<OrvPlayerVolumeView>& volumeIndicatorView() const { return volumeIndicatorView_; }

    std::shared_ptr<OrvBaseVideoPlayerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<OrvBaseVideoPlayerViewDelegate>& delegate) { delegate_ = delegate; }

    // The state of the running pan.
    double sumTime() const { return sumTime_; }
    void setSumTime(double sumTime) { sumTime_ = sumTime; }
    int panDirection() const { return panDirection_; }
    bool isVolume() const { return isVolume_; }

    // --- Pan gestures ------------------------------------------------------------------------

    // The process-wide volume view, made on first use at (-10000, -10000, 0, 0), not hidden. A
    // screen that hosts a video player adds it to its own view.
    static std::shared_ptr<devices::VolumeView> shareVolumeInstance();
    // The shared volume view's slider, or null; sets the audio session's category to playback
    // on every call (errors ignored).
    std::shared_ptr<devices::VolumeSlider> volumeViewSlider() const;

    void handlePan(kit::GestureRecognizer& recognizer);
    void handlePanGesture(kit::PanGestureRecognizer& pan);
    // Volume or brightness by vy / -10000.
    void verticalMoved(double vy);
    // Seek position by vx / 200, within 0 and maxValue.
    void horizontalMoved(double vx);

    ValueBlock didChangedValueBlock;
    ButtonBlock didPlayVideoBlock;
    ButtonBlock didScalingVideoBlock;
    ValueBlock touchEndedBlock;
    ValueBlock touchBeganBlock;
    ValueBlock didPanGestrueChangeValueBlock;

private:
    explicit OrvBaseVideoPlayerView(const kit::Rect& frame);
    void build(const OrvProgressProperty& property);
    void addTapGesture();
    void addPanGesture();
    void createIndicatorView();
    void addActivityIndicatorView();

    std::shared_ptr<kit::View> clearMask_;
    std::shared_ptr<kit::Button> backButton_;
    std::shared_ptr<OrvVideoPlayerOperationView> operationView_;
    std::shared_ptr<OrvPlayerVolumeView> volumeIndicatorView_;
    std::shared_ptr<OrvPlayerBrightnessView> brightnessIndicatorView_;
    std::shared_ptr<OrvPlayerTimeIndicatorView> timeIndicatorView_;
    std::shared_ptr<kit::ActivityIndicator> activityIndicatorView_;
    std::weak_ptr<OrvBaseVideoPlayerViewDelegate> delegate_;
    double value_ = 0;
    double maxValue_ = 0;
    double sumTime_ = 0;
    int panDirection_ = PanDirectionHorizontal;
    bool isVolume_ = false;
};
