#pragma once

// A timer on the main run loop: one-shot or repeating, fired at its time on the clock.
//
// A scheduled timer is kept alive by the run loop, and keeps its callback (and whatever the
// callback holds) alive, until it is invalidated. A one-shot timer invalidates itself after it
// fires. A repeating timer that falls behind skips the fires it missed instead of bunching them.
//
// A timer fires in every mode of the run loop (the common modes) unless it is scheduled for the
// default mode only: then it does not fire while the loop is in its tracking mode (a scroll view
// is dragged or decelerating). A repeating one skips the fires it misses there; a one-shot one
// fires as soon as the loop is back in the default mode.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace foundation {

enum class TimerModes {
    Common,      // fires in the default and the tracking mode
    DefaultOnly, // fires in the default mode only
};

class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // Schedules on the main run loop; the first fire comes after `interval`.
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback);
    // Schedules on the main run loop with a first fire after `firstDelay`, then every `interval`.
    static std::shared_ptr<Timer> scheduled(double firstDelay, double interval, bool repeats, Callback callback);
    // Schedules on the main run loop for the default mode only; the first fire comes after `interval`.
    static std::shared_ptr<Timer> scheduledInDefaultMode(double interval, bool repeats, Callback callback);

    Timer(double interval, bool repeats, Callback callback, TimerModes modes = TimerModes::Common);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Stops the timer and releases its callback. Safe from any thread and from its own callback.
    void invalidate();
    bool isValid() const { return valid_.load(std::memory_order_acquire); }
    bool repeats() const { return repeats_; }
    double interval() const { return interval_; }
    TimerModes modes() const { return modes_; }
    // Wall time of the next fire.
    double fireDate() const;
    // Fires now, outside the schedule. A one-shot timer is invalidated by it.
    void fire();

private:
    friend class RunLoop;
    void releaseCallback();

    const double interval_;
    const bool repeats_;
    const TimerModes modes_;
    std::atomic<bool> valid_{true};
    bool firing_ = false;
    double nextFire_ = 0; // monotonic time; owned by the run loop
    std::uint64_t sequence_ = 0;
    Callback callback_;
};

} // namespace foundation
