/*
 * A round button that draws a progress ring while it runs. play() resets the progress and starts a
 * timer whose ticks advance it and request a redraw; drawRect turns the fraction into an arc.
 * pause() only halts the ticks, and stop() clears the state and hides the ring.
 */
#include "media/players/LumoRecordingButton.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/graphics/Context.h"

#include <numbers>

namespace {
const kit::Color kBlue = kit::Color::rgb(21, 139, 224);
}

std::shared_ptr<LumoRecordingButton> LumoRecordingButton::initWithSize(kit::Size size)
{
    return std::make_shared<LumoRecordingButton>(kit::Rect{0, 0, size.width, size.height});
}

LumoRecordingButton::LumoRecordingButton(const kit::Rect& frame)
    : kit::Button(frame)
{
    // Half the width as radius makes a circle only when the frame is square.
    layer().setCornerRadius(frame.size.width / 2);
    layer().setMasksToBounds(true);
    setBackgroundColor(kBlue);
}

LumoRecordingButton::~LumoRecordingButton() { dropTimer(); }

void LumoRecordingButton::setIsShowProgress(bool show)
{
    isShowProgress_ = show;
    setNeedsDisplay();
}

void LumoRecordingButton::play()
{
    progressColor_ = kBlue;
    isRunning_ = true;
    isShowProgress_ = true;
    if (startBlock_)
        startBlock_();
    progress_ = 0;
    currentTime_ = 0;
    dropTimer();
    std::weak_ptr<kit::View> weak = weak_from_this();
    // The 0.1 interval must match the step added in updateProgressCircle, or the ring would not
    // follow duration_.
    timer_ = foundation::Timer::scheduled(0.25, 0.1, true, [weak](foundation::Timer&) {
        if (auto self = std::static_pointer_cast<LumoRecordingButton>(weak.lock()))
            self->updateProgressCircle();
    });
}

// Keeps timer_ and the progress, so the ring stays where it was; a later play() starts again from
// 0.
void LumoRecordingButton::pause()
{
    if (timer_)
        timer_->invalidate();
}

void LumoRecordingButton::stop()
{
    progress_ = 0;
    isRunning_ = false;
    isShowProgress_ = false;
    if (endBlock_)
        endBlock_();
    // The updateProgressCircle call below advances one step, to 0.01 with a duration of 10, so the
    // clear colour is what keeps that bit of arc invisible.
    progressColor_ = kit::Color::clear();
    dropTimer();
    currentTime_ = 0;
    updateProgressCircle();
}

bool LumoRecordingButton::isTicking() const { return timer_ && timer_->isValid(); }

void LumoRecordingButton::updateProgressCircle()
{
    currentTime_ += 0.1;
    // Tested before advancing, so the timer is dropped on the tick after the ring fills. endBlock_
    // is not called here, only in stop().
    if (progress_ >= 1) {
        dropTimer();
    } else {
        progress_ = static_cast<float>(currentTime_ / (duration_ > 0 ? duration_ : 10.0));
    }
    setNeedsDisplay();
}

void LumoRecordingButton::dropTimer()
{
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

void LumoRecordingButton::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::Button::drawRect(context, rect);
    const kit::Size size = bounds().size;
    const graphics::Point center{size.width / 2, size.height / 2};
    // Inset by half the line so the stroke stays inside the bounds: a width of 60 and a line of 4
    // give 28.
    const double radius = (size.width - lineWidth_) / 2;
    const double top = -std::numbers::pi / 2;
    context.setLineWidth(lineWidth_);
    if (isShowProgress_) {
        context.beginPath();
        context.addArc(center, radius, top, 3 * std::numbers::pi / 2, true);
        context.setStrokeColor(backColor_);
        context.strokePath();
    }
    if (progress_ != 0) {
        context.beginPath();
        // Starts at the top; a progress of 0.25 sweeps a quarter turn, plus 0.05 radians that
        // lengthen the arc slightly.
        context.addArc(center, radius, top, progress_ * 2 * std::numbers::pi + top + 0.05, true);
        context.setStrokeColor(progressColor_);
        context.strokePath();
    }
}
