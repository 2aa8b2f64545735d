/*
 * Builds the overlay's subviews and routes the slider's touch phases to the owner's callbacks. The
 * frames come from the bounds at the time of the call, so the view needs its size before setup
 * runs. Each callback is checked when its event fires, so an owner may set it after setup.
 */
#include "media/players/LumoStreamingMediaPlayerView.h"

#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/NSObjectGestureRecognizer.h"

#include "platform/kit/TapGestureRecognizer.h"

#include <cmath>

void LumoStreamingMediaPlayerView::setup()
{
    const double w = bounds().width();
    const double h = bounds().height();
    setBackgroundColor(kit::Color::clear());
    addGestureRecognizer(
        NSObjectGestureRecognizer::rad_addTapGestureRecognizerWithDelegate(nullptr, 1, 1, [](kit::TapGestureRecognizer&) {}));

    bottomBar_ = NSObjectCreateControls::createViewWithBgColor(kit::Color::black());
    // With a height of 300 the bar starts at 200 and is 100 high.
    bottomBar_->setFrame({0, h * 2 / 3, w, h / 3});
    bottomBar_->setAlpha(0.5);
    addSubview(bottomBar_);

    progressSlider_ = NSObjectCreateControls::createSliderWithValue(0, 0, 100);
    progressSlider_->setFrame({5, 5, bottomBar_->frame().width() - 10, bottomBar_->frame().height() - 10});
    addSubview(progressSlider_);

    const auto weak = lifetime().weak();
    progressSlider_->addAction(kit::ControlEvent::ValueChanged,
        foundation::bindWeak(weak, [this](kit::Control&) {
            // A value of 41.9 is reported as 41; the end of a touch passes the unrounded value
            // instead.
            if (sliderDidChange)
                sliderDidChange(static_cast<long>(std::floor(progressSlider_->value())));
        }),
        this);
    progressSlider_->addAction(kit::ControlEvent::TouchDown,
        foundation::bindWeak(weak, [this](kit::Control&) {
            if (sliderTouchBegan)
                sliderTouchBegan();
            cancelAutoFadeOutControlBar();
        }),
        this);
    // Both releases are needed: a drag often ends with the finger off the slider.
    progressSlider_->addAction(kit::ControlEvent::TouchUpInside | kit::ControlEvent::TouchUpOutside,
        foundation::bindWeak(weak, [this](kit::Control&) {
            if (sliderTouchEnd)
                sliderTouchEnd(progressSlider_->value());
            autoFadeOutControlBar();
        }),
        this);
}
