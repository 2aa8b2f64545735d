/*
 * Holds operations in its own list and hands them to the target queue one at a time. running_ is
 * set when an operation is posted, not when it begins, and runOne clears it afterwards.
 * addOperation, resuming and runOne all call startNextLocked, so whichever removes the last
 * obstacle starts the next operation. mutex_ guards the list and both flags.
 */
#include "platform/foundation/loop/OperationQueue.h"

#include <chrono>
#include <utility>

namespace foundation {

OperationQueue::OperationQueue(std::string label, std::function<void(Task)> poster, std::shared_ptr<DispatchQueue> target)
    : label_(std::move(label)), poster_(std::move(poster)), target_(std::move(target))
{
}

std::shared_ptr<OperationQueue> OperationQueue::make(std::string label)
{
    auto target = DispatchQueue::serial(label);
    auto poster = target->poster();
    return std::shared_ptr<OperationQueue>(new OperationQueue(std::move(label), std::move(poster), std::move(target)));
}

std::shared_ptr<OperationQueue> OperationQueue::onMain(std::string label)
{
    return std::shared_ptr<OperationQueue>(new OperationQueue(std::move(label), DispatchQueue::main().poster(), nullptr));
}

void OperationQueue::addOperation(Operation operation)
{
    if (!operation)
        return;
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(operation));
    startNextLocked();
}

bool OperationQueue::isSuspended() const
{
    std::lock_guard lock(mutex_);
    return suspended_;
}

void OperationQueue::setSuspended(bool suspended)
{
    std::lock_guard lock(mutex_);
    suspended_ = suspended;
    if (!suspended_)
        startNextLocked();
}

void OperationQueue::cancelAllOperations()
{
    std::deque<Operation> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(waiting_);
        // While an operation is running, runOne gives this signal when it ends.
        if (!running_)
            idle_.notify_all();
    }
    // The operations' captures are released outside the lock.
}

std::size_t OperationQueue::operationCount() const
{
    std::lock_guard lock(mutex_);
    return waiting_.size() + (running_ ? 1 : 0);
}

bool OperationQueue::waitUntilAllOperationsAreFinished(double timeout)
{
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(timeout), [this] { return waiting_.empty() && !running_; });
}

void OperationQueue::startNextLocked()
{
    if (running_ || suspended_ || waiting_.empty())
        return;
    running_ = true;
    Operation next = std::move(waiting_.front());
    waiting_.pop_front();
    std::weak_ptr<OperationQueue> weak = weak_from_this();
    // The poster is called with mutex_ held, so it must not run the task inline: runOne locks
    // mutex_ again.
    poster_([weak, next = std::move(next)]() mutable {
        // A queue that nobody holds any more runs nothing further.
        if (const auto queue = weak.lock())
            queue->runOne(std::move(next));
    });
}

void OperationQueue::runOne(Operation operation)
{
    operation(*this);
    // Captures are released before the lock is taken, so their destructors may use this queue.
    operation = nullptr;
    std::lock_guard lock(mutex_);
    running_ = false;
    startNextLocked();
    // After A with B waiting, startNextLocked has set running_ again and nobody is woken; after B
    // both tests hold.
    if (waiting_.empty() && !running_)
        idle_.notify_all();
}

} // namespace foundation
