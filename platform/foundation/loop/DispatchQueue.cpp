/*
 * Runs tasks on the main loop, on serial queues or on a shared pool, all reached through poster.
 * Serial and global queues keep their tasks in a list under a mutex, have Activity count each one
 * from posting, and run them on detached threads that record their queue in currentQueue for
 * isCurrent. A DispatchGroup keeps a count in shared state; the leave that brings it to zero wakes
 * the waiters and posts the tasks that notify stored.
 */
#include "platform/foundation/loop/DispatchQueue.h"

#include "platform/foundation/loop/Activity.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <thread>
#include <vector>

namespace foundation {
namespace {

// The queue whose task the current thread runs; null on threads that run none.
thread_local const void* currentQueue = nullptr;

// The task counts as background work from its posting until it has run (or was dropped).
Task counted(const std::string& label, Task task)
{
    // The token is captured when the wrapper is made, so counting starts at posting, and it goes
    // with the wrapper even if the task never runs.
    return [token = Activity::begin(Activity::Kind::Background, label), task = std::move(task)] {
        const Activity::Running running(token);
        task();
    };
}

class MainQueue final : public DispatchQueue {
public:
    MainQueue() : DispatchQueue("main") {}
    bool isCurrent() const override { return RunLoop::isMainThread(); }
    std::function<void(Task)> poster() const override
    {
        return [](Task task) { RunLoop::main().post(std::move(task)); };
    }
};

// The work list of a serial queue. A worker thread is started when work arrives and ends when
// the list runs dry, so idle queues hold no thread.
struct SerialState : std::enable_shared_from_this<SerialState> {
    std::mutex mutex;
    std::deque<Task> tasks;
    bool running = false;

    void push(Task task)
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
        // drain clears the flag under this same lock when it finds the list empty, so a new task
        // is either seen by the present worker or starts another.
        if (running)
            return;
        running = true;
        // The worker's own reference keeps the state alive until the list is empty, even after the
        // queue object is gone.
        std::thread([self = shared_from_this()] { self->drain(); }).detach();
    }

    void drain()
    {
        currentQueue = this;
        for (;;) {
            Task task;
            {
                std::lock_guard lock(mutex);
                if (tasks.empty()) {
                    running = false;
                    break;
                }
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            task();
        }
        currentQueue = nullptr;
    }
};

class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(std::string label) : DispatchQueue(std::move(label)), state_(std::make_shared<SerialState>()) {}
    bool isCurrent() const override { return currentQueue == state_.get(); }
    std::function<void(Task)> poster() const override
    {
        return [state = state_, label = label()](Task task) { state->push(counted(label, std::move(task))); };
    }

private:
    std::shared_ptr<SerialState> state_;
};

// A fixed pool of workers sharing one list. It lives for the process.
class GlobalQueue final : public DispatchQueue {
public:
    GlobalQueue() : DispatchQueue("global")
    {
        // hardware_concurrency may report 0 when the number is unknown; 0 or 1 gives two workers,
        // 8 gives eight.
        const unsigned count = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i)
            std::thread([this] { work(); }).detach();
    }
    bool isCurrent() const override { return currentQueue == this; }
    std::function<void(Task)> poster() const override
    {
        return [self = this](Task task) {
            {
                std::lock_guard lock(self->mutex_);
                self->tasks_.push_back(counted(self->label(), std::move(task)));
            }
            self->wake_.notify_one();
        };
    }

private:
    void work()
    {
        currentQueue = this;
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return !tasks_.empty(); });
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    mutable std::deque<Task> tasks_;
};

} // namespace

DispatchQueue& DispatchQueue::main()
{
    static MainQueue* queue = new MainQueue();
    return *queue;
}

DispatchQueue& DispatchQueue::global()
{
    static GlobalQueue* queue = new GlobalQueue(); // its workers never end, so it is never freed
    return *queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::serial(std::string label)
{
    return std::make_shared<SerialQueue>(std::move(label));
}

void DispatchQueue::asyncAfter(double delay, Task task)
{
    // The poster is captured instead of the queue, which may be released during the delay.
    // Activity starts counting a serial or global task only once the delay is over.
    RunLoop::main().postAfter(delay, [post = poster(), task = std::move(task)]() mutable { post(std::move(task)); });
}

void DispatchQueue::sync(Task task)
{
    // A serial queue's task that waited here for its own queue would block the only worker able to
    // run the new task.
    if (isCurrent()) {
        task();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    async([&] {
        task();
        done.set_value();
    });
    finished.wait();
}

struct DispatchGroup::State {
    std::mutex mutex;
    std::condition_variable emptied;
    int count = 0;
    std::vector<std::pair<std::function<void(Task)>, Task>> waiting;
};

DispatchGroup::DispatchGroup() : state_(std::make_shared<State>()) {}

void DispatchGroup::enter()
{
    std::lock_guard lock(state_->mutex);
    ++state_->count;
}

void DispatchGroup::leave()
{
    std::vector<std::pair<std::function<void(Task)>, Task>> ready;
    {
        std::lock_guard lock(state_->mutex);
        // A leave at zero is ignored. From 2 the count falls to 1 and the call returns; from 1 it
        // reaches 0 and goes on.
        if (state_->count == 0 || --state_->count > 0)
            return;
        ready.swap(state_->waiting);
    }
    state_->emptied.notify_all();
    for (auto& [post, task] : ready)
        post(std::move(task));
}

void DispatchGroup::async(DispatchQueue& queue, Task task)
{
    // Entering before the post keeps a notify or wait made right afterwards from finding the group
    // empty before the task has run.
    enter();
    queue.async([state = state_, task = std::move(task)] {
        task();
        // This temporary group borrows the shared state so that leave works after the original
        // group is destroyed.
        DispatchGroup group;
        group.state_ = state;
        group.leave();
    });
}

void DispatchGroup::notify(DispatchQueue& queue, Task task)
{
    auto post = queue.poster();
    {
        // Checking and storing under the lock that leave takes means the last leave cannot slip in
        // between and miss the task.
        std::lock_guard lock(state_->mutex);
        if (state_->count > 0) {
            state_->waiting.emplace_back(std::move(post), std::move(task));
            return;
        }
    }
    post(std::move(task));
}

bool DispatchGroup::wait(double timeout)
{
    std::unique_lock lock(state_->mutex);
    return state_->emptied.wait_for(lock, std::chrono::duration<double>(timeout), [&] { return state_->count == 0; });
}

} // namespace foundation
