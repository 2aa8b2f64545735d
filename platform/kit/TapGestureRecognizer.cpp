/*
 * Counts completed taps in taps_ and moves the recogniser to Ended when enough have come, or to
 * Failed on a wrong finger count, too much movement or too long a pause. A touch coming down stops
 * the timer that the previous lift started, and reset() clears the counts for the next try.
 */
#include "platform/kit/TapGestureRecognizer.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/Timer.h"

#include <cmath>

namespace kit {
namespace {

constexpr double kAllowedMovement = 10;
constexpr double kNextTapTimeout = 0.35;

} // namespace

TapGestureRecognizer::~TapGestureRecognizer() { stopTimer(); }

void TapGestureRecognizer::stopTimer()
{
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

void TapGestureRecognizer::touchesBegan(const Touches& touches)
{
    GestureRecognizer::touchesBegan(touches);
    stopTimer();
    setWaiting(false);
    // Later taps keep the first tap's start and may stray up to 40 points from it.
    if (numberOfTouches() == 1 && taps_ == 0)
        start_ = locationIn(nullptr);
    maxTouches_ = std::max(maxTouches_, numberOfTouches());
    if (taps_ > 0 && std::hypot(locationIn(nullptr).x - start_.x, locationIn(nullptr).y - start_.y) > 4 * kAllowedMovement)
        setState(State::Failed);
}

void TapGestureRecognizer::touchesMoved(const Touches& touches)
{
    GestureRecognizer::touchesMoved(touches);
    const Point p = locationIn(nullptr);
    if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowedMovement * (taps_ > 0 ? 4 : 1))
        setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const Touches& touches)
{
    GestureRecognizer::touchesEnded(touches);
    if (numberOfTouches() > 0)
        return; // a multi-finger tap ends with its last finger
    // The largest number of fingers seen during the tap decides, since they may lift one by one.
    if (int(maxTouches_) != touchesRequired_) {
        setState(State::Failed);
        return;
    }
    maxTouches_ = 0;
    if (++taps_ >= tapsRequired_) {
        setState(State::Ended);
        return;
    }
    setWaiting(true);
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = foundation::Timer::scheduled(kNextTapTimeout, false, [weak](foundation::Timer&) {
        // The timer holds only a weak reference, and a recogniser already out of Possible is left
        // alone.
        if (auto self = weak.lock(); self && self->state() == State::Possible)
            static_cast<TapGestureRecognizer&>(*self).setState(State::Failed);
    });
}

void TapGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    stopTimer();
    taps_ = 0;
    maxTouches_ = 0;
}

} // namespace kit
