#pragma once

// A queue of operations that runs one operation at a time, in the order they were added, on a
// dispatch queue of its choosing (a serial queue of its own, or the main queue).
//
// The queue can be suspended and resumed: while suspended no further operation starts (one
// already running finishes). An operation may suspend its own queue to keep the next one
// waiting until some answer has come, and whoever receives that answer (usually the main
// thread) resumes it. cancelAllOperations drops the operations still waiting; the running one
// is not interrupted. A queue whose last holder lets go runs nothing further, so a screen that
// drops its queue ends the work left in it.
//
// Thread-safe: operations may be added, and the queue suspended, resumed or cancelled, from
// any thread.
#include "platform/foundation/loop/DispatchQueue.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace foundation {

class OperationQueue : public std::enable_shared_from_this<OperationQueue> {
public:
    // An operation receives its queue, so it can suspend it.
    using Operation = std::function<void(OperationQueue& queue)>;

    // Operations run on a serial queue of its own with the label.
    static std::shared_ptr<OperationQueue> make(std::string label);
    // Operations run on the main queue (they may touch screens).
    static std::shared_ptr<OperationQueue> onMain(std::string label);

    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    const std::string& label() const { return label_; }

    void addOperation(Operation operation);

    bool isSuspended() const;
    void setSuspended(bool suspended);

    // Drops every operation that has not started.
    void cancelAllOperations();

    // The operations waiting, plus the one running.
    std::size_t operationCount() const;

    // Blocks the calling thread (not the main thread for a main-queue queue) until no operation
    // waits or runs, or the real time-out passes; true when the queue emptied. A suspended queue
    // with waiting operations does not empty.
    bool waitUntilAllOperationsAreFinished(double timeout);

private:
    OperationQueue(std::string label, std::function<void(Task)> poster, std::shared_ptr<DispatchQueue> target);

    // Starts the next operation when none runs and the queue is not suspended. Holds mutex_.
    void startNextLocked();
    void runOne(Operation operation);

    std::string label_;
    std::function<void(Task)> poster_;
    // Keeps an own serial queue alive as long as this queue.
    std::shared_ptr<DispatchQueue> target_;

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Operation> waiting_;
    bool running_ = false;
    bool suspended_ = false;
};

} // namespace foundation
