#pragma once

// The main run loop: a FIFO of tasks plus the timers and delayed calls on the clock.
//
// Every view, controller, callback and notification of the system runs on the thread that owns
// this loop (the main thread: the first thread that asks for it). Tasks may be posted from any
// thread; they run in posting order. Timers fire in time order, ties in scheduling order.
//
// The program calls run() until stop(). Tests call runFor(seconds), which under the virtual clock
// advances time and fires each due timer at its own time, and runUntil(condition, timeout),
// which waits in real time (for real I/O) without moving virtual time.
//
// The loop runs in its default mode, or in its tracking mode while anything holds it there (a
// scroll view being dragged or decelerating): timers scheduled for the default mode only do not
// fire in the tracking mode (see Timer).
//
// An outside event loop (a toolkit's own) joins through addSource: every pass of the loop runs its
// ready work on the main thread, and while a source is in, the loop never sleeps longer than
// kSourcePollInterval, so that work is seen soon whichever way the loop runs.
#include "platform/foundation/loop/Timer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace foundation {

using Task = std::function<void()>;

class RunLoop {
public:
    static RunLoop& main();
    static bool isMainThread();

    // Any thread.
    void post(Task task);
    std::shared_ptr<Timer> postAfter(double delay, Task task);
    void add(const std::shared_ptr<Timer>& timer, double firstDelay);
    void stop();

    // Main thread only.
    void run();
    // Also asks the condition every kConditionPollInterval while no work comes, so that a
    // condition on another thread's state is seen when it holds, not at the time-out.
    static constexpr double kConditionPollInterval = 0.002;
    bool runUntil(const std::function<bool()>& condition, double timeout);
    void runFor(double seconds);
    // Lapse mode (Clock::useLapse) only: when no task is queued and nothing is on its way
    // (Activity::quiet), moves the clock to the next timer and runs what is due; false, doing
    // nothing, otherwise. For a wait that only the loop's own timers can end (an animation, a
    // message's time on screen, a countdown); runFor's idle seconds pass this way too.
    bool skipToNextTimer();
    // As runUntil, skipping to the next timer whenever it can (skipToNextTimer): for a condition
    // that only the loop's own timers make true. The timeout stays real seconds.
    bool runUntilSkipping(const std::function<bool()>& condition, double timeout);
    // Runs the tasks queued now and the timers due now; returns how many ran.
    std::size_t pump();
    // Drops every queued task and timer (between tests).
    void reset();

    // Main thread only. `dispatch` runs the source's ready work without blocking; it is not
    // counted as work done by pump(), so a busy source cannot keep runFor from settling.
    using SourceId = std::uint64_t;
    static constexpr double kSourcePollInterval = 0.004;
    SourceId addSource(std::function<void()> dispatch);
    void removeSource(SourceId id);

    // Main thread only. Tracking holds nest: the loop is in the tracking mode while any is held.
    enum class Mode { Default, Tracking };
    Mode mode() const { return trackingHolds_ > 0 ? Mode::Tracking : Mode::Default; }
    void beginTracking();
    void endTracking();

    // Calls `report` (on a thread of its own) once for each pass of run() that works longer than
    // `limit` seconds without returning to wait: the main thread has stopped answering. Time the
    // thread spent waiting for a processor on a busy machine does not count. Off until called; a
    // later call replaces the limit and the report, an empty report turns it off.
    void watchStalls(double limit, std::function<void(double seconds)> report);

    std::size_t pendingTasks() const;
    std::size_t scheduledTimers() const;
    // When the next timer is due (Clock::monotonic seconds), if any.
    std::optional<double> nextTimerDue() { return nextTimerTime(); }

private:
    RunLoop() = default;

    struct Entry {
        double when;
        std::uint64_t sequence;
        std::shared_ptr<Timer> timer;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.when != b.when ? a.when > b.when : a.sequence > b.sequence;
        }
    };

    std::size_t runQueuedTasks();
    std::size_t fireDueTimers();
    std::optional<double> nextTimerTime();
    void schedule(std::shared_ptr<Timer> timer, double when);
    // Waits for a post, a stop or the real-time deadline (steady clock seconds).
    void waitForWork(double realDeadline);
    // Lapse mode, nothing queued or on its way: moves the clock to `clockTime`; true when it did.
    bool lapseTo(double clockTime);
    void dispatchSources();
    void resumeDeferredTimers();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    std::vector<Entry> timers_; // a heap ordered by Later
    // Main thread only.
    std::vector<std::pair<SourceId, std::function<void()>>> sources_;
    SourceId nextSourceId_ = 1;
    int trackingHolds_ = 0;
    std::vector<std::shared_ptr<Timer>> deferred_; // one-shot default-mode timers due while tracking
    std::uint64_t nextSequence_ = 0;
    bool stopRequested_ = false;
    // When the pass of run() in progress began (steady clock seconds); 0 while it waits.
    std::atomic<double> busySince_{0};
    // While watched: the main thread's scheduler statistics (a file kept open) and its seconds
    // spent waiting for a processor when the pass in progress began (-1 for a pass begun unwatched).
    std::atomic<bool> watching_{false};
    std::atomic<int> schedulerStatistics_{-1};
    std::atomic<double> waitingAtPassStart_{0};
    struct StallWatch;
    std::shared_ptr<StallWatch> stallWatch_;
};

} // namespace foundation
