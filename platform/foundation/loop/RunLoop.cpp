/*
 * Drives one thread's work: other threads queue tasks, timers and stop requests under `mutex_`,
 * and the thread that first asked for the loop takes them out and runs them with the lock
 * released. The waiting methods all turn around pump(), which runs sources, then tasks, then due
 * timers; they differ in what ends them and in how time passes between passes. Two time scales
 * meet here: timers are kept in Clock::monotonic() seconds, while waits and time-outs use the
 * steady clock, and Clock::skipped() converts between them. A detached watcher thread reads only
 * atomics and its own locked state to judge whether a pass of run() has taken too long.
 */
#include "platform/foundation/loop/RunLoop.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/process/Clock.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace foundation {
namespace {

std::atomic<std::thread::id> mainThreadId{};

double steadyNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::chrono::steady_clock::time_point steadyPoint(double seconds)
{
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)));
}

// A self-posting task must not keep runFor from returning.
constexpr int kMaxDrainRounds = 100000;

// Seconds the main thread has spent ready to run but waiting for a processor, read from its
// scheduler statistics (`file`, opened on that thread; 0 where the kernel does not tell).
double secondsWaitingForProcessor(int file)
{
    char text[128];
    // Reading at offset 0 gives fresh figures each time from the same open file and leaves no
    // shared file position to disturb, so the main thread and the watcher can both use it.
    const ssize_t length = file < 0 ? -1 : pread(file, text, sizeof text - 1, 0);
    if (length <= 0)
        return 0;
    text[length] = 0;
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    if (std::sscanf(text, "%llu %llu", &running, &waiting) != 2)
        return 0;
    // The second figure is in nanoseconds: 2500000000 becomes 2.5 seconds.
    return double(waiting) / 1e9;
}

} // namespace

RunLoop& RunLoop::main()
{
    // Initialization of a local static runs once even when threads race here; the thread that runs
    // it becomes the main thread.
    static RunLoop* loop = [] {
        mainThreadId.store(std::this_thread::get_id());
        return new RunLoop(); // lives for the process; worker threads may post to it at exit
    }();
    return *loop;
}

bool RunLoop::isMainThread()
{
    // Makes sure an owner is recorded before comparing, so when nothing has touched the loop yet,
    // the caller itself becomes the main thread and gets true.
    main();
    return std::this_thread::get_id() == mainThreadId.load();
}

void RunLoop::post(Task task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

std::shared_ptr<Timer> RunLoop::postAfter(double delay, Task task)
{
    // The returned timer is the caller's handle: invalidating it before it is due keeps the task
    // from running.
    auto timer = std::make_shared<Timer>(delay, false, [task = std::move(task)](Timer&) { task(); });
    add(timer, delay);
    return timer;
}

void RunLoop::add(const std::shared_ptr<Timer>& timer, double firstDelay)
{
    {
        std::lock_guard lock(mutex_);
        schedule(timer, Clock::monotonic() + std::max(firstDelay, 0.0));
    }
    wake_.notify_one();
}

// The caller holds `mutex_`. The fresh sequence number both breaks ties between equal times and
// outdates an entry the same timer may still have in the heap, which fireDueTimers() then
// discards.
void RunLoop::schedule(std::shared_ptr<Timer> timer, double when)
{
    timer->nextFire_ = when;
    timer->sequence_ = nextSequence_++;
    timers_.push_back({when, timer->sequence_, std::move(timer)});
    std::push_heap(timers_.begin(), timers_.end(), Later{});
}

void RunLoop::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_one();
}

std::size_t RunLoop::runQueuedTasks()
{
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once lets tasks post without deadlock, and leaves what they
        // post for the next pass, so one call always works through a fixed batch.
        batch.swap(tasks_);
    }
    for (auto& task : batch)
        task();
    return batch.size();
}

// Takes one entry at a time and reads the clock again for each, so a timer added by a callback and
// already due fires in the same call. The lock is dropped before fire(), since callbacks may add
// timers or post.
std::size_t RunLoop::fireDueTimers()
{
    std::size_t fired = 0;
    for (;;) {
        Entry entry;
        {
            std::lock_guard lock(mutex_);
            if (timers_.empty() || timers_.front().when > Clock::monotonic())
                break;
            std::pop_heap(timers_.begin(), timers_.end(), Later{});
            entry = std::move(timers_.back());
            timers_.pop_back();
            // A timer scheduled again has a newer entry; this one is stale.
            if (entry.timer->sequence_ != entry.sequence)
                continue;
        }
        auto& timer = *entry.timer;
        if (!timer.isValid())
            continue;
        // While tracking, a default-only timer is held back in one of two ways: a one-shot is
        // parked in `deferred_` until tracking ends, a repeating one just misses this fire and is
        // scheduled for its next.
        const bool skip = timer.modes_ == TimerModes::DefaultOnly && mode() == Mode::Tracking;
        if (skip && !timer.repeats_) {
            deferred_.push_back(entry.timer);
            continue;
        }
        if (!skip) {
            timer.fire();
            ++fired;
        }
        // Validity is asked again because the callback may have invalidated its own timer.
        if (!timer.repeats_ || !timer.isValid())
            continue;
        // Counted from the time the fire was due, not from when it ran, so small delays do not add
        // up.
        double next = entry.when + timer.interval_;
        const double now = Clock::monotonic();
        // With a fire due at 10, an interval of 1 and now 13.5, `next` starts at 11 and moves up
        // by ceil(2.5) = 3 to 14. At exactly 13 the small addition turns 2 into 3, so the result
        // is again 14 and not a time already reached.
        if (next <= now) // fell behind: skip the missed fires
            next += std::ceil((now - next) / timer.interval_ + 1e-9) * timer.interval_;
        std::lock_guard lock(mutex_);
        schedule(entry.timer, next);
    }
    return fired;
}

void RunLoop::beginTracking()
{
    assert(isMainThread());
    ++trackingHolds_;
}

void RunLoop::endTracking()
{
    assert(isMainThread());
    // A call without a matching hold is ignored, so the count never goes below zero.
    if (trackingHolds_ > 0 && --trackingHolds_ == 0)
        resumeDeferredTimers();
}

// Parked timers become due now, in the order they were parked, and fire in a later step of the
// loop, not inside endTracking().
void RunLoop::resumeDeferredTimers()
{
    auto deferred = std::move(deferred_);
    deferred_.clear();
    std::lock_guard lock(mutex_);
    for (auto& timer : deferred)
        if (timer->isValid())
            schedule(std::move(timer), Clock::monotonic());
}

std::optional<double> RunLoop::nextTimerTime()
{
    std::lock_guard lock(mutex_);
    // Invalidated timers are cleared only from the top of the heap; those deeper stay until they
    // surface. This keeps a cancelled timer from setting the next wake-up.
    while (!timers_.empty() && !timers_.front().timer->isValid()) {
        std::pop_heap(timers_.begin(), timers_.end(), Later{});
        timers_.pop_back();
    }
    if (timers_.empty())
        return std::nullopt;
    return timers_.front().when;
}

// The order lets a task posted by a source, and an already due timer added by a task, run in the
// same pass.
std::size_t RunLoop::pump()
{
    assert(isMainThread());
    dispatchSources();
    std::size_t ran = runQueuedTasks();
    ran += fireDueTimers();
    return ran;
}

void RunLoop::dispatchSources()
{
    // A source may remove itself (or another) while it runs: walk a copy.
    const auto sources = sources_;
    for (const auto& [id, dispatch] : sources)
        dispatch();
}

RunLoop::SourceId RunLoop::addSource(std::function<void()> dispatch)
{
    assert(isMainThread());
    const SourceId id = nextSourceId_++;
    sources_.emplace_back(id, std::move(dispatch));
    return id;
}

void RunLoop::removeSource(SourceId id)
{
    assert(isMainThread());
    // A walk already under way in dispatchSources() works on its own copy, so the removal counts
    // from the next pass.
    std::erase_if(sources_, [id](const auto& source) { return source.first == id; });
}

bool RunLoop::lapseTo(double clockTime)
{
    if (!Clock::isLapse())
        return false;
    {
        std::lock_guard lock(mutex_);
        if (!tasks_.empty() || stopRequested_)
            return false;
    }
    if (!Activity::quiet())
        return false;
    Clock::skipTo(clockTime);
    return true;
}

bool RunLoop::skipToNextTimer()
{
    assert(isMainThread());
    const auto next = nextTimerTime();
    if (!next || !lapseTo(*next))
        return false;
    // True means the clock moved and a pass ran, not that a timer fired: the one at the top may be
    // held back by tracking.
    pump();
    return true;
}

bool RunLoop::runUntilSkipping(const std::function<bool()>& condition, double timeout)
{
    assert(isMainThread());
    const double deadline = steadyNow() + timeout;
    for (;;) {
        pump();
        if (condition())
            return true;
        if (steadyNow() >= deadline)
            return false;
        // When the clock cannot skip, real waiting goes on for at most kConditionPollInterval, so
        // skipping is tried again soon after pending activity ends.
        if (!skipToNextTimer())
            runUntil(condition, std::min(kConditionPollInterval, deadline - steadyNow()));
    }
}

void RunLoop::waitForWork(double realDeadline)
{
    if (!sources_.empty())
        realDeadline = std::min(realDeadline, steadyNow() + kSourcePollInterval);
    std::unique_lock lock(mutex_);
    // The predicate is checked under the lock before sleeping, so a post or stop that came just
    // before the wait is not missed.
    wake_.wait_until(lock, steadyPoint(realDeadline), [&] { return !tasks_.empty() || stopRequested_; });
}

// Shared by the watcher and watchStalls(); `mutex` guards both the limit and the report, apart
// from the loop's own lock.
struct RunLoop::StallWatch {
    std::mutex mutex;
    double limit = 1;
    std::function<void(double)> report;
};

void RunLoop::watchStalls(double limit, std::function<void(double seconds)> report)
{
    if (!stallWatch_) {
        stallWatch_ = std::make_shared<StallWatch>();
        // The loop lives for the process, and so does its watch.
        std::thread([this, watch = stallWatch_] {
            double reported = 0;
            for (;;) {
                double pause = 0;
                {
                    std::lock_guard lock(watch->mutex);
                    // Four looks per limit: with a limit of 1 second, a stall is noticed roughly
                    // between 1 and 1.25 seconds.
                    pause = watch->limit / 4;
                }
                std::this_thread::sleep_for(std::chrono::duration<double>(pause));
                const double since = busySince_.load();
                const double waitingAtStart = waitingAtPassStart_.load();
                // run() changes the waiting figure only while `busySince_` is 0, so an unchanged
                // start time on both sides proves that the two values belong to the same pass.
                if (since != busySince_.load())
                    continue;
                std::lock_guard lock(watch->mutex);
                if (!watch->report || since == 0 || since == reported)
                    continue;
                // The time the main thread worked or blocked, not the time a busy machine kept it
                // waiting for a processor.
                const double waited = waitingAtStart < 0
                    ? 0
                    : secondsWaitingForProcessor(schedulerStatistics_.load()) - waitingAtStart;
                // A pass begun at 100 and looked at at 103, with 0.5 seconds spent waiting for a
                // processor, counts as 2.5.
                const double stalled = steadyNow() - since - waited;
                if (stalled <= watch->limit)
                    continue;
                reported = since;
                // Called with the watch's mutex held, so the report must not call watchStalls()
                // itself.
                watch->report(stalled);
            }
        }).detach();
    }
    std::lock_guard lock(stallWatch_->mutex);
    // The floor keeps the watcher's sleep at 2.5 milliseconds or more; a limit of 0 would make it
    // spin.
    stallWatch_->limit = std::max(limit, 0.01);
    stallWatch_->report = std::move(report);
    watching_.store(true);
}

void RunLoop::run()
{
    assert(isMainThread());
    // The path names whichever thread opens it, so it must be opened here and not by the watcher.
    // If opening fails, the waiting time simply reads as 0.
    if (schedulerStatistics_.load() < 0)
        schedulerStatistics_.store(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC));
    for (;;) {
        waitingAtPassStart_.store(
            watching_.load(std::memory_order_relaxed) ? secondsWaitingForProcessor(schedulerStatistics_.load()) : -1);
        busySince_.store(steadyNow());
        pump();
        {
            std::lock_guard lock(mutex_);
            // Checked after the pass, so a stop requested before run() still lets one pass happen.
            // Clearing the flag allows run() to be called again.
            if (stopRequested_) {
                stopRequested_ = false;
                busySince_.store(0);
                return;
            }
        }
        double wakeAt = steadyNow() + 3600;
        // Sleeping does not move a virtual clock, so its timers set no wake-up. Otherwise the due
        // time is turned into steady time: due at 150 with 40 seconds skipped means waking at 110.
        if (!Clock::isVirtual())
            if (auto next = nextTimerTime())
                wakeAt = std::min(wakeAt, *next - Clock::skipped());
        // Cleared before sleeping, or the watcher would take an idle loop for a stalled one.
        busySince_.store(0);
        waitForWork(wakeAt);
    }
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double timeout)
{
    assert(isMainThread());
    const double deadline = steadyNow() + timeout;
    for (;;) {
        pump();
        // Asked before the deadline is looked at, so even a time-out of 0 gets one pass and one
        // check.
        if (condition())
            return true;
        if (steadyNow() >= deadline)
            return false;
        // The condition may watch what another thread changes without posting here (a service's
        // log, a flag), so it is asked again after a short wait even when no work comes.
        double wakeAt = std::min(deadline, steadyNow() + kConditionPollInterval);
        if (!Clock::isVirtual())
            if (auto next = nextTimerTime())
                wakeAt = std::min(wakeAt, *next - Clock::skipped());
        waitForWork(wakeAt);
    }
}

void RunLoop::runFor(double seconds)
{
    assert(isMainThread());
    if (!Clock::isVirtual()) {
        // The clock's seconds: in lapse mode idle ones pass at once.
        const double target = Clock::monotonic() + std::max(seconds, 0.0);
        for (;;) {
            pump();
            if (Clock::monotonic() >= target)
                return;
            double until = target;
            // Stops at the next timer rather than at the target, so each wait or skip is followed
            // by a pass that can fire it.
            if (auto next = nextTimerTime())
                until = std::min(until, *next);
            if (lapseTo(until))
                continue;
            waitForWork(until - Clock::skipped());
        }
    }

    const double target = Clock::monotonic() + std::max(seconds, 0.0);
    // Repeats passes until one does no work, because tasks may post further tasks at the same
    // virtual time.
    auto settle = [this] {
        for (int round = 0; round < kMaxDrainRounds && pump() > 0; ++round) {
        }
    };
    for (;;) {
        settle();
        auto next = nextTimerTime();
        // A timer due exactly at the target still fires. Over 1 second from 0, one repeating every
        // 0.4 fires at 0.4 and 0.8; its next at 1.2 ends the loop, and the clock then moves on to
        // 1.
        if (!next || *next > target)
            break;
        Clock::advanceTo(*next);
    }
    Clock::advanceTo(target);
    settle();
}

// Timers are invalidated as well as dropped, so handles still held elsewhere read as dead. Sources
// and the stall watch stay in place.
void RunLoop::reset()
{
    std::vector<Entry> timers;
    std::deque<Task> tasks;
    auto deferred = std::move(deferred_);
    deferred_.clear();
    trackingHolds_ = 0;
    for (auto& timer : deferred)
        timer->invalidate();
    {
        std::lock_guard lock(mutex_);
        timers.swap(timers_);
        tasks.swap(tasks_);
        stopRequested_ = false;
    }
    for (auto& entry : timers)
        entry.timer->invalidate();
    // Destroyed here, outside the lock: their captures may post again.
}

std::size_t RunLoop::pendingTasks() const
{
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

std::size_t RunLoop::scheduledTimers() const
{
    std::lock_guard lock(mutex_);
    // Parked timers have left the heap and are added separately; the sequence check keeps a
    // rescheduled timer from being counted twice.
    return deferred_.size() + std::count_if(timers_.begin(), timers_.end(), [](const Entry& e) {
        return e.timer->isValid() && e.timer->sequence_ == e.sequence;
    });
}

} // namespace foundation
