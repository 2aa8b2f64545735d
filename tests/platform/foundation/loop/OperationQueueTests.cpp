/*
 * Pins down when an OperationQueue starts, holds, cancels and abandons its work, both for a queue
 * that runs off the main thread and for one that runs on the main loop. An operation receives its
 * own queue and may suspend it; the operation still returns, but the next one waits for
 * setSuspended(false). The tests use advance() to move virtual time and runUntil() to wait for
 * work without moving it. Results are collected in locals captured by reference, so a test has to
 * see its work finished, cancelled or dropped before it returns.
 */
#include "platform/foundation/loop/OperationQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "tests/support/AppTest.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

using namespace foundation;
using ::testing::ElementsAre;

namespace {

class OperationQueueTest : public testsupport::AppTest {
};

// Each operation suspends its queue and hands its resumption to a later main-loop task, the
// way a request's answer does: the next one starts only after that answer.
TEST_F(OperationQueueTest, AnOperationThatSuspendsItsQueueHoldsTheNextUntilTheMainThreadResumes)
{
    auto queue = OperationQueue::make("contents");
    std::mutex mutex;
    std::vector<std::string> events;
    const auto note = [&](std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    };
    for (int i = 0; i < 3; ++i)
        queue->addOperation([&, i](OperationQueue& self) {
            EXPECT_FALSE(RunLoop::isMainThread());
            // The suspension has to come before the operation returns, because the queue is free
            // to start the next one as soon as this one ends.
            self.setSuspended(true);
            // The loop tasks hold the queue only weakly, so a pending answer does not keep a
            // dropped queue alive; lock() then gives null and nothing is resumed. The index is
            // captured by value because the loop variable is gone by the time they run.
            RunLoop::main().post([&, i, weak = self.weak_from_this()] {
                note("start " + std::to_string(i));
                RunLoop::main().postAfter(0.5, [&, i, weak] {
                    note("answer " + std::to_string(i));
                    if (auto alive = weak.lock())
                        alive->setSuspended(false);
                });
            });
        });

    ASSERT_TRUE(runUntil([&] {
        std::lock_guard lock(mutex);
        return events.size() == 1;
    }, 5));
    EXPECT_TRUE(queue->isSuspended());
    const auto logged = [&] {
        std::lock_guard lock(mutex);
        return events.size();
    };
    // Half a second delivers one answer, which lets the next operation log its start: 3 events
    // after step 1, 5 after step 2. Step 3 would give 7, but no fourth operation exists, so the
    // count is capped at 6. The inner wait is needed because the next operation starts on another
    // thread.
    for (std::size_t step = 1; step <= 3; ++step) {
        advance(0.5);
        ASSERT_TRUE(runUntil([&] { return logged() == std::min<std::size_t>(2 * step + 1, 6); }, 5)) << step;
    }
    EXPECT_TRUE(queue->waitUntilAllOperationsAreFinished(5));
    std::lock_guard lock(mutex);
    EXPECT_THAT(events, ElementsAre("start 0", "answer 0", "start 1", "answer 1", "start 2", "answer 2"));
}

TEST_F(OperationQueueTest, OneAtATimeInOrderOnTheMainQueue)
{
    auto queue = OperationQueue::onMain("main work");
    std::vector<int> order;
    // Counts the operations running at the same moment. Two that overlapped would raise it to 2,
    // and most would keep that value after both had left.
    std::atomic<int> inside{0};
    int most = 0;
    for (int i = 0; i < 5; ++i)
        queue->addOperation([&, i](OperationQueue&) {
            EXPECT_TRUE(RunLoop::isMainThread());
            most = std::max(most, ++inside);
            order.push_back(i);
            --inside;
        });
    EXPECT_TRUE(order.empty()) << "operations start from the loop, not from addOperation";
    ASSERT_TRUE(runUntil([&] { return order.size() == 5; }, 5));
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(most, 1);
    EXPECT_EQ(queue->operationCount(), 0u);
}

TEST_F(OperationQueueTest, SuspendedFromOutsideNothingStartsUntilResumed)
{
    auto queue = OperationQueue::onMain("held");
    queue->setSuspended(true);
    int runs = 0;
    queue->addOperation([&](OperationQueue&) { ++runs; });
    queue->addOperation([&](OperationQueue&) { ++runs; });
    advance(1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(queue->operationCount(), 2u);
    // Held operations count as unfinished, so the wait gives up at its time-out and returns false.
    EXPECT_FALSE(queue->waitUntilAllOperationsAreFinished(0.01));
    queue->setSuspended(false);
    ASSERT_TRUE(runUntil([&] { return runs == 2; }, 5));
}

// Cancelling drops what waits, lets the running one finish, and the queue takes new work after.
TEST_F(OperationQueueTest, CancelDropsTheWaitingOperationsAndReleasesTheirCaptures)
{
    auto queue = OperationQueue::onMain("cancelled");
    std::vector<std::string> ran;
    // A witness for the captures: once held is reset, the closure of the second operation is the
    // only owner, and watch expires when that closure is destroyed.
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    queue->addOperation([&](OperationQueue& self) {
        ran.push_back("first");
        self.setSuspended(true);
        self.cancelAllOperations();
    });
    queue->addOperation([&, held](OperationQueue&) { ran.push_back("second"); });
    held.reset();
    ASSERT_TRUE(runUntil([&] { return !ran.empty(); }, 5));
    // Checked while the queue is still suspended and before "third" is added, so the release comes
    // from the cancelling and not from the operation having run.
    EXPECT_TRUE(watch.expired());
    queue->setSuspended(false);
    queue->addOperation([&](OperationQueue&) { ran.push_back("third"); });
    ASSERT_TRUE(runUntil([&] { return ran.size() == 2; }, 5));
    EXPECT_THAT(ran, ElementsAre("first", "third"));
}

// A screen that drops its queue (leaving while a request is out) ends the work left in it: the
// late resumption finds nothing and nothing more runs.
TEST_F(OperationQueueTest, ADroppedQueueRunsNothingFurther)
{
    auto queue = OperationQueue::onMain("dropped");
    int runs = 0;
    std::weak_ptr<OperationQueue> weak = queue;
    queue->addOperation([&](OperationQueue&) { ++runs; });
    queue->addOperation([&](OperationQueue&) { ++runs; });
    queue.reset();
    // The local was the only strong owner: neither the loop nor the waiting operations keep the
    // queue alive.
    EXPECT_TRUE(weak.expired());
    // Gives the loop a chance to run anything the queue had already posted to it, which must then
    // do nothing.
    advance(1);
    EXPECT_EQ(runs, 0);
}

} // namespace
