#pragma once

// Dispatch queues: the main queue (tasks on the main run loop), serial queues with a label
// (their tasks run one at a time, in order, off the main thread) and one global concurrent queue.
// Delays are measured on the clock, so they follow virtual time in tests.
#include "platform/foundation/loop/RunLoop.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace foundation {

class DispatchQueue {
public:
    virtual ~DispatchQueue() = default;
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    static DispatchQueue& main();
    static DispatchQueue& global();
    // A new serial queue. Its pending tasks still run if the last reference goes away.
    static std::shared_ptr<DispatchQueue> serial(std::string label);

    const std::string& label() const { return label_; }
    // True when the calling thread is running a task of this queue (the main thread for main).
    virtual bool isCurrent() const = 0;

    void async(Task task) { poster()(std::move(task)); }
    void asyncAfter(double delay, Task task);
    // Runs the task on the queue and waits for it; runs it at once when already on the queue.
    void sync(Task task);

    // A function that posts to this queue and stays valid as long as it is held.
    virtual std::function<void(Task)> poster() const = 0;

protected:
    explicit DispatchQueue(std::string label) : label_(std::move(label)) {}

private:
    std::string label_;
};

// Tracks a set of tasks: notify runs a task once all have left; wait blocks for them.
class DispatchGroup {
public:
    DispatchGroup();
    void enter();
    void leave();
    void async(DispatchQueue& queue, Task task);
    void notify(DispatchQueue& queue, Task task);
    // Waits up to `timeout` real seconds; true when the group emptied.
    bool wait(double timeout);

private:
    struct State;
    std::shared_ptr<State> state_;
};

// A thread-safe once-guard for singletons and shared tables.
class Once {
public:
    template <typename F>
    void operator()(F&& f)
    {
        std::call_once(flag_, std::forward<F>(f));
    }

private:
    std::once_flag flag_;
};

} // namespace foundation
