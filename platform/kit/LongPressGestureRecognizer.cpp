/*
 * Starts a one-shot timer when a finger comes down and begins the gesture if the state is still
 * Possible when it fires. Moving too far before that fails the gesture; after it, movement counts
 * as a change.
 */
#include "platform/kit/LongPressGestureRecognizer.h"

#include "platform/foundation/loop/Timer.h"

#include <cmath>

namespace kit {

LongPressGestureRecognizer::~LongPressGestureRecognizer() { stopTimer(); }

void LongPressGestureRecognizer::stopTimer()
{
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

void LongPressGestureRecognizer::touchesBegan(const Touches& touches)
{
    GestureRecognizer::touchesBegan(touches);
    start_ = locationIn(nullptr);
    stopTimer();
    // The weak pointer lets the recogniser go away while the timer is pending.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = foundation::Timer::scheduled(minimumPressDuration_, false, [weak](foundation::Timer&) {
        if (auto self = weak.lock(); self && self->state() == State::Possible && self->numberOfTouches() > 0)
            static_cast<LongPressGestureRecognizer&>(*self).setState(State::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const Touches& touches)
{
    GestureRecognizer::touchesMoved(touches);
    if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
        return;
    }
    const Point p = locationIn(nullptr);
    // Measured as a straight line from start_: 6 across and 8 down is exactly 10, which the
    // default still allows.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_)
        setState(State::Failed);
}

void LongPressGestureRecognizer::touchesEnded(const Touches& touches)
{
    GestureRecognizer::touchesEnded(touches);
    stopTimer();
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
    else
        setState(State::Failed);
}

void LongPressGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    stopTimer();
}

} // namespace kit
