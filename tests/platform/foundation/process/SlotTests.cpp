#include "platform/foundation/process/Slot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using foundation::Slot;

namespace {

int doubled(int value) { return value * 2; }

// Slots live for the process: each test has its own, declared as the code declares them.
constinit Slot<int(int)> withFallback{&doubled};
constinit Slot<std::optional<std::string>()> withoutFallback;
constinit Slot<int(int)> reentrant{&doubled};
constinit Slot<int()> outgoing;
constinit Slot<int()> raced;
constinit Slot<int()> fresh[256];

TEST(SlotTest, SetAndResetAroundTheFallback)
{
    EXPECT_FALSE(withFallback.isSet());
    EXPECT_EQ(withFallback(21), 42);
    EXPECT_EQ(withFallback.get()(5), 10); // the fallback is what get() gives while empty

    withFallback.set([](int value) { return value + 1; });
    EXPECT_TRUE(withFallback.isSet());
    EXPECT_EQ(withFallback(21), 22);
    EXPECT_EQ(withFallback.get()(5), 6);

    withFallback.set([](int value) { return -value; }); // a second set replaces the first
    EXPECT_EQ(withFallback(21), -21);

    withFallback.set({}); // an empty function restores the fallback, as reset() does
    EXPECT_FALSE(withFallback.isSet());
    EXPECT_EQ(withFallback(21), 42);
    withFallback.set([](int) { return 0; });
    withFallback.reset();
    EXPECT_EQ(withFallback(21), 42);
}

TEST(SlotTest, WithoutFallbackAnEmptySlotGivesAValueInitialisedResult)
{
    EXPECT_FALSE(withoutFallback.get());
    EXPECT_EQ(withoutFallback(), std::nullopt);
    withoutFallback.set([] { return std::optional<std::string>("set"); });
    EXPECT_EQ(withoutFallback(), "set");
    withoutFallback.reset();
    EXPECT_FALSE(withoutFallback.get());
    EXPECT_EQ(withoutFallback(), std::nullopt);
}

TEST(SlotTest, AFunctionMaySetAndCallItsSlotFromInsideItsCall)
{
    // Called under the slot's lock, either step would deadlock.
    reentrant.set([](int value) {
        reentrant.set([](int inner) { return inner + 100; });
        return reentrant(value) + 1;
    });
    EXPECT_EQ(reentrant(1), 102);
    EXPECT_EQ(reentrant(1), 101); // the replacement stays
    reentrant.reset();
}

TEST(SlotTest, AReplacedFunctionEndsOutsideTheLock)
{
    // What the first function captured reads the slot as it goes.
    int seen = -1;
    {
        std::shared_ptr<int> owned(new int(1), [&seen](int* value) {
            delete value;
            seen = outgoing();
        });
        outgoing.set([owned] { return *owned; });
    }
    EXPECT_EQ(outgoing(), 1);
    outgoing.set([] { return 2; }); // the first function, the last owner of `owned`, ends here
    EXPECT_EQ(seen, 2);
}

TEST(SlotTest, ConcurrentSetsAndCallsSeeWholeFunctions)
{
    // Each function carries a large capture, so a torn copy would not give back its own value.
    constexpr int kFunctions = 4;
    constexpr int kRounds = 2000;
    auto functionOf = [](int id) {
        return [id, payload = std::vector<int>(64, id)] { return payload.front() == id ? id : -1; };
    };
    raced.set(functionOf(0));

    std::atomic<bool> wrong = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
                raced.set(functionOf((round + t) % kFunctions));
        });
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                const int id = raced();
                if (id < 0 || id >= kFunctions)
                    wrong = true;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(wrong);
}

TEST(SlotTest, ThreadsSettingAFreshSlotAtOnceShareOneState)
{
    // The state is made on first set. Were racing first sets to make two, a set could land where
    // no call looks (its own thread may then find the slot empty) and the lost state would show
    // as a leak under the sanitizer.
    constexpr int kThreads = 8;
    std::atomic<bool> lost = false;
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 1; t <= kThreads; ++t)
        threads.emplace_back([&, t] {
            for (auto& slot : fresh) {
                start.arrive_and_wait();
                slot.set([t] { return t; });
                if (!slot.isSet())
                    lost = true;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(lost);
    for (auto& slot : fresh) {
        const int winner = slot();
        EXPECT_TRUE(winner >= 1 && winner <= kThreads) << winner;
    }
}

} // namespace
