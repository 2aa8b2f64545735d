#pragma once

// A timer on the main run loop: one-shot or repeating, fired at its time on the clock.
//
// A scheduled timer is kept alive by the run loop, and keeps its callback (and whatever the
// callback holds) alive, until it is invalidated. A one-shot timer invalidates itself after it
// fires. A repeating timer that falls behind skips the fires it missed instead of bunching them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace foundation {

class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // Schedules on the main run loop; the first fire comes after `interval`.
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback);
    // Schedules on the main run loop with a first fire after `firstDelay`, then every `interval`.
    static std::shared_ptr<Timer> scheduled(double firstDelay, double interval, bool repeats, Callback callback);

    Timer(double interval, bool repeats, Callback callback);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Stops the timer and releases its callback. Safe from any thread and from its own callback.
    void invalidate();
    bool isValid() const { return valid_.load(std::memory_order_acquire); }
    bool repeats() const { return repeats_; }
    double interval() const { return interval_; }
    // Wall time of the next fire.
    double fireDate() const;
    // Fires now, outside the schedule. A one-shot timer is invalidated by it.
    void fire();

private:
    friend class RunLoop;
    void releaseCallback();

    const double interval_;
    const bool repeats_;
    std::atomic<bool> valid_{true};
    bool firing_ = false;
    double nextFire_ = 0; // monotonic time; owned by the run loop
    std::uint64_t sequence_ = 0;
    Callback callback_;
};

} // namespace foundation
