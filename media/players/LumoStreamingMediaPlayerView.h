#pragma once

// The control overlay of the streaming player: a translucent black bottom bar over the lower
// third and a progress slider (0 to 100) that reports through callbacks: value changes (rounded
// down to a whole number), touch-down and the end of a touch (the value). setup builds it; a
// plain view until then. The button callbacks are slots for an owner; the overlay runs none.
// Main thread only.
#include "platform/kit/View.h"
#include "platform/kit/controls/Slider.h"

#include <functional>
#include <memory>

class LumoStreamingMediaPlayerView : public kit::View {
public:
    using kit::View::View;

    void setup();

    const std::shared_ptr<kit::View>& bottomBar() const { return bottomBar_; }
    const std::shared_ptr<kit::Slider>& progressSlider() const { return progressSlider_; }
    const std::shared_ptr<kit::View>& topBar() const { return topBar_; }
    const std::shared_ptr<kit::View>& activityIndicatorView() const { return activityIndicatorView_; }

    // Kept for a control bar that fades; they do nothing here.
    void animateHide() {}
    void animateShow() {}
    void autoFadeOutControlBar() {}
    void cancelAutoFadeOutControlBar() {}

    std::function<void(long)> sliderDidChange;
    std::function<void()> sliderTouchBegan;
    std::function<void(double)> sliderTouchEnd;
    std::function<void()> playBlock;
    std::function<void()> pauseBlock;
    std::function<void()> fullScreenBlock;
    std::function<void()> smallScreenBlock;
    std::function<void()> closeBlock;

private:
    std::shared_ptr<kit::View> bottomBar_;
    std::shared_ptr<kit::Slider> progressSlider_;
    std::shared_ptr<kit::View> topBar_;
    std::shared_ptr<kit::View> activityIndicatorView_;
};
