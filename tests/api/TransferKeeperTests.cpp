// The transfer keeper that screens hold: it forgets ended transfers, cancels the rest together
// (also when it goes, so no answer reaches an owner that is gone), and takes transfers from
// several threads at once, as lists do from the list base's first-load queue.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/api/ApiTest.h"

#include "api/LumoTransfer.h"
#include "api/LumoTransferKeeper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using testsupport::Reply;

TEST(LumoTransferKeeper, ForgetsEndedTransfersAndCancelsTheRest)
{
    LumoTransferKeeper keeper;
    auto finished = std::make_shared<LumoTransfer>();
    auto cancelled = std::make_shared<LumoTransfer>();
    auto running = std::make_shared<LumoTransfer>();
    for (const auto& transfer : {finished, cancelled, running})
        keeper.keep(transfer);
    keeper.keep(nullptr);
    EXPECT_EQ(keeper.running(), 3u);

    ASSERT_TRUE(finished->finish());
    cancelled->cancel();
    EXPECT_EQ(keeper.running(), 1u);

    keeper.cancelAll();
    EXPECT_TRUE(running->isCancelled());
    EXPECT_FALSE(finished->isCancelled()) << "an ended transfer stays ended";
    EXPECT_EQ(keeper.running(), 0u);

    // Kept again after cancelAll: the keeper still works.
    auto later = std::make_shared<LumoTransfer>();
    keeper.keep(later);
    EXPECT_EQ(keeper.running(), 1u);
}

TEST(LumoTransferKeeper, TakesTransfersFromSeveralThreadsAtOnce)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::shared_ptr<LumoTransfer>> all;
    for (int i = 0; i < kThreads * kEach; ++i)
        all.push_back(std::make_shared<LumoTransfer>());
    {
        LumoTransferKeeper keeper;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&keeper, &all, t] {
                for (int i = 0; i < kEach; ++i) {
                    keeper.keep(all[static_cast<std::size_t>(t * kEach + i)]);
                    (void)keeper.running();
                }
            });
        for (auto& thread : threads)
            thread.join();
        EXPECT_EQ(keeper.running(), all.size());
    }
    for (const auto& transfer : all)
        EXPECT_TRUE(transfer->isCancelled()) << "the keeper cancels what it holds when it goes";
}

class TransferKeeperTest : public ApiTest {};

TEST_F(TransferKeeperTest, ARequestOfAnOwnerThatWentIsNeverAnswered)
{
    testsupport::AnswerGate gate;
    service.on("GET", "slow", gate.hold(Reply::json(Json{{"flag", true}})));
    int answers = 0;
    std::optional<LumoTransferKeeper> keeper(std::in_place);
    const auto transfer = LumoNetworkRequest::networkManager().getDataWithPath(
        "slow", Json::object(), [&answers](const Json&) { ++answers; },
        [&answers](const net::Error&, bool) { ++answers; });
    keeper->keep(transfer);
    ASSERT_TRUE(service.waitForRequests("slow"));
    keeper.reset();
    // The answer comes after the keeper went.
    gate.open();
    kit::testing::settle();
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(transfer->isCancelled());
}

} // namespace
} // namespace apitest
