/*
 * Builds timers, hands them to the main run loop and ends them. The scheduling functions add a new
 * timer to the loop with the delay of its first fire. fire() runs the callback and afterwards
 * drops it if the timer was one-shot or was invalidated meanwhile.
 */
#include "platform/foundation/loop/Timer.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"

#include <algorithm>

namespace foundation {
namespace {

// Shortest interval a timer accepts, so a zero interval cannot spin the loop.
constexpr double kMinimumInterval = 0.0001;

} // namespace

Timer::Timer(double interval, bool repeats, Callback callback, TimerModes modes)
    : interval_(std::max(interval, kMinimumInterval))
    , repeats_(repeats)
    , modes_(modes)
    , callback_(std::move(callback))
{
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback)
{
    return scheduled(interval, interval, repeats, std::move(callback));
}

std::shared_ptr<Timer> Timer::scheduled(double firstDelay, double interval, bool repeats, Callback callback)
{
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(callback));
    RunLoop::main().add(timer, firstDelay);
    return timer;
}

std::shared_ptr<Timer> Timer::scheduledInDefaultMode(double interval, bool repeats, Callback callback)
{
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(callback), TimerModes::DefaultOnly);
    RunLoop::main().add(timer, interval);
    return timer;
}

void Timer::invalidate()
{
    // The exchange lets one caller through, so repeated or concurrent calls release the callback
    // once.
    if (!valid_.exchange(false, std::memory_order_acq_rel))
        return;
    if (!RunLoop::isMainThread()) {
        // The flag is already cleared; the release is posted so that firing_ and callback_ are
        // touched on the main thread. The captured self keeps the timer alive until then.
        RunLoop::main().post([self = shared_from_this()] {
            if (!self->firing_)
                self->releaseCallback();
        });
        return;
    }
    // A running callback must not be destroyed under itself; fire() releases it after it returns.
    if (!firing_)
        releaseCallback();
}

double Timer::fireDate() const { return Clock::now() + (nextFire_ - Clock::monotonic()); }

void Timer::fire()
{
    if (!isValid() || !callback_)
        return;
    // The callback may drop the last other reference, and members are still read after it.
    auto keepAlive = shared_from_this();
    firing_ = true;
    callback_(*this);
    firing_ = false;
    if (!repeats_)
        valid_.store(false, std::memory_order_release);
    if (!isValid())
        releaseCallback();
}

void Timer::releaseCallback()
{
    // Move out first: destroying the callback may drop the last reference to its owner,
    // whose destructor may touch this timer again.
    Callback released = std::move(callback_);
    callback_ = nullptr;
}

} // namespace foundation
