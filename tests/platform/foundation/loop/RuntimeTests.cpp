/*
 * Exercises the runtime around the main loop: timers, delayed calls, dispatch queues, weak
 * binding, notifications, stall reports, termination and the app's folders. The base fixture notes
 * the clock at set-up, so elapsed() gives seconds since the test began, and advance() moves
 * virtual time while the loop runs what falls due. The lapse tests switch to a clock that runs in
 * real time but can jump to the next timer. Work on other threads takes real time, so those tests
 * wait with runUntil(), run() or a blocking wait. Callbacks write to locals captured by reference,
 * so they must have finished or been stopped before the test returns.
 */
#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/process/Clock.h"
#include "platform/foundation/process/Terminator.h"
#include "tests/support/AppTest.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include <pthread.h>
#include <sched.h>

using namespace foundation;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class RuntimeTest : public testsupport::AppTest {
protected:
    // Rounding to milliseconds removes floating-point noise, so a sum such as 0.25 + 0.1 compares
    // equal to the literal 0.35.
    double elapsed() const { return std::round((Clock::monotonic() - start_) * 1000) / 1000; }
    void SetUp() override
    {
        // The base set-up goes first, so whatever it does to the clock is already in effect when
        // the start is read.
        AppTest::SetUp();
        start_ = Clock::monotonic();
    }
    double start_ = 0;
};

// One firing of a timer. The defaulted comparison is exact, which works because the times come
// rounded from elapsed().
struct Fire {
    std::string name;
    double at;
    bool operator==(const Fire&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fire;
// failures then read "tick@2" instead of raw bytes.
void PrintTo(const Fire& f, std::ostream* os) { *os << f.name << "@" << f.at; }

TEST_F(RuntimeTest, TimersFireAtTheirVirtualTimesInOrder)
{
    std::vector<Fire> fires;
    auto exitTimer = Timer::scheduled(1.618, false, [&](Timer&) { fires.push_back({"exit", elapsed()}); });
    auto tick = Timer::scheduled(1.0, true, [&](Timer&) { fires.push_back({"tick", elapsed()}); });

    // A single call covers five seconds, yet a callback sees the clock at its own due time: "exit"
    // reads 1.618, not 5. A timer due exactly at the end, the tick at 5, still fires.
    advance(5.0);

    EXPECT_THAT(fires, ElementsAre(Fire{"tick", 1}, Fire{"exit", 1.618}, Fire{"tick", 2}, Fire{"tick", 3},
                           Fire{"tick", 4}, Fire{"tick", 5}));
    EXPECT_FALSE(exitTimer->isValid());
    EXPECT_TRUE(tick->isValid());
    EXPECT_DOUBLE_EQ(elapsed(), 5.0);
}

TEST_F(RuntimeTest, RepeatingTimerWithLaterFirstFire)
{
    std::vector<double> at;
    // The first number is the delay to the first firing, the second the interval after it: 0.25,
    // 0.35, 0.45. The next would be at 0.55, past the half second.
    auto timer = Timer::scheduled(0.25, 0.1, true, [&](Timer&) { at.push_back(elapsed()); });
    advance(0.5);
    EXPECT_THAT(at, ElementsAre(0.25, 0.35, 0.45));
}

TEST_F(RuntimeTest, DefaultModeTimersPauseWhileTheLoopTracks)
{
    std::vector<Fire> fires;
    auto common = Timer::scheduled(1.0, true, [&](Timer&) { fires.push_back({"common", elapsed()}); });
    auto study = Timer::scheduledInDefaultMode(1.0, true, [&](Timer&) { fires.push_back({"study", elapsed()}); });
    auto once = Timer::scheduledInDefaultMode(2.5, false, [&](Timer&) { fires.push_back({"once", elapsed()}); });
    auto& loop = RunLoop::main();

    advance(1.0);
    loop.beginTracking();
    loop.beginTracking(); // holds nest
    advance(1.0);
    loop.endTracking();
    EXPECT_EQ(loop.mode(), RunLoop::Mode::Tracking);
    // The clock goes from 2 to 3.7. One hold is still open, so only the common timer fires, at 3;
    // the one-shot due at 2.5 stays scheduled.
    advance(1.7);
    EXPECT_EQ(RunLoop::main().scheduledTimers(), 3u) << "a one-shot timer due while tracking waits";
    loop.endTracking();
    EXPECT_EQ(loop.mode(), RunLoop::Mode::Default);
    // The last hold ended at 3.7, so the overdue one-shot fires there at once. The repeating study
    // timer has lost its ticks at 2 and 3 and resumes on its old grid at 4, not one second after
    // tracking ended.
    advance(1.3);

    EXPECT_THAT(fires, ElementsAre(Fire{"common", 1}, Fire{"study", 1}, Fire{"common", 2}, Fire{"common", 3},
                           Fire{"once", 3.7}, Fire{"common", 4}, Fire{"study", 4}, Fire{"common", 5},
                           Fire{"study", 5}))
        << "missed study ticks are skipped, not delivered late";

    loop.beginTracking();
    loop.reset();
    EXPECT_EQ(loop.mode(), RunLoop::Mode::Default) << "a reset leaves the tracking mode";
    loop.endTracking(); // an unmatched end is harmless
    EXPECT_EQ(loop.mode(), RunLoop::Mode::Default);
}

TEST_F(RuntimeTest, InvalidatedTimerStopsAndReleasesWhatItHolds)
{
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> watch = target;
    int count = 0;
    // The callback owns a copy of target, so after the reset below the timer alone keeps the
    // object alive.
    auto timer = Timer::scheduled(1.0, true, [&, target](Timer& t) {
        if (++count == 2)
            t.invalidate(); // from its own callback
    });
    target.reset();
    EXPECT_FALSE(watch.expired()) << "a scheduled timer keeps its target";

    advance(10);
    EXPECT_EQ(count, 2);
    // The local timer variable still exists here, so the release comes from invalidate() and not
    // from the timer's destruction.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(RunLoop::main().scheduledTimers(), 0u);
}

TEST_F(RuntimeTest, DelayedCallsAndTasksKeepTheirOrder)
{
    std::vector<std::string> order;
    RunLoop::main().postAfter(0.5, [&] { order.push_back("late"); });
    RunLoop::main().postAfter(0.2, [&] {
        order.push_back("early");
        RunLoop::main().post([&] { order.push_back("posted by early"); });
    });
    DispatchQueue::main().async([&] { order.push_back("a"); });
    DispatchQueue::main().async([&] { order.push_back("b"); });
    DispatchQueue::main().asyncAfter(0.2, [&] { order.push_back("after 0.2"); });

    advance(0.1);
    EXPECT_THAT(order, ElementsAre("a", "b"));
    // Two calls are due at 0.2 and run in the order they were scheduled. The task that "early"
    // posts goes in between, so posted work is run before the next delayed call, even one that is
    // already due.
    advance(1);
    EXPECT_THAT(order, ElementsAre("a", "b", "early", "posted by early", "after 0.2", "late"));
}

TEST_F(RuntimeTest, WorkBoundToAWeakOwnerEndsWithTheOwner)
{
    struct Screen {
        std::vector<std::string> calls;
    };
    auto kept = std::make_shared<Screen>();
    auto dropped = std::make_shared<Screen>();
    std::weak_ptr<Screen> watch = dropped;
    std::vector<std::string> ran;
    RunLoop::main().post(bindWeak(kept, [&] { ran.push_back("kept"); }));
    RunLoop::main().postAfter(0.5, bindWeak(dropped, [&] { ran.push_back("dropped"); }));
    // A completion with arguments, as a request's callback.
    std::function<void(const std::string&, int)> completion
        = bindWeak(kept, [&](const std::string& text, int n) { ran.push_back(text + std::to_string(n)); });
    dropped.reset();
    advance(1);
    completion("answer", 2);
    EXPECT_THAT(ran, ElementsAre("kept", "answer2"));
    EXPECT_TRUE(watch.expired());

    // The owner stays alive while its call runs, even when the call lets go of the last outside hold.
    auto owner = std::make_shared<Screen>();
    // The raw pointer is deliberate: a captured shared_ptr would keep the owner alive by itself,
    // and the test would show nothing about the hold bindWeak takes for the call.
    auto call = bindWeak(owner, [&owner, screen = owner.get()] {
        owner.reset();
        screen->calls.push_back("still here");
        EXPECT_EQ(screen->calls.size(), 1u);
    });
    call();
    EXPECT_EQ(owner, nullptr);
}

TEST_F(RuntimeTest, ALifetimeEndsWithItsObjectAndCopiesHaveTheirOwn)
{
    int fired = 0;
    auto original = std::make_unique<Lifetime>();
    const Lifetime copy = *original;
    // The amounts tell the callbacks apart: 10 means only the copy's ran, 1 only the original's,
    // and 11 that the copy's lifetime did not matter.
    RunLoop::main().post(bindWeak(original->weak(), [&] { fired += 1; }));
    RunLoop::main().post(bindWeak(copy.weak(), [&] { fired += 10; }));
    original.reset();
    advance(0.1);
    EXPECT_EQ(fired, 10);
}

TEST_F(RuntimeTest, RunUntilDoesNotMoveVirtualTime)
{
    bool fired = false;
    RunLoop::main().postAfter(1, [&] { fired = true; });
    // The limit is real time. Virtual time stands still during the wait, so the call due at 1
    // cannot fire and the wait ends false.
    EXPECT_FALSE(runUntil([&] { return fired; }, 0.05));
    EXPECT_DOUBLE_EQ(elapsed(), 0);
    advance(1);
    EXPECT_TRUE(fired);
}

// A condition another thread makes true, posting nothing to the loop (a fake service's log, say),
// ends the wait when it holds rather than at the time-out.
TEST_F(RuntimeTest, RunUntilSeesAConditionAnotherThreadMakesTrueWithoutPosting)
{
    constexpr double kTimeout = 60;
    std::atomic<bool> asked {false};
    std::atomic<bool> done {false};
    std::thread other([&] {
        // Holding back until the condition has been asked once keeps done false until the first
        // check has begun. Otherwise the condition could hold from the outset, and nothing would
        // show that it is asked again.
        while (!asked)
            std::this_thread::yield();
        done = true;
    });
    // Measured with the system's steady clock, since Clock may be virtual and would then not show
    // how long the wait really took.
    const auto start = std::chrono::steady_clock::now();
    const bool held = RunLoop::main().runUntil(
        [&] {
            asked = true;
            return done.load();
        },
        kTimeout);
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    other.join();
    EXPECT_TRUE(held);
    EXPECT_LT(waited.count(), kTimeout) << "the condition was asked again only at the time-out";
}

// Lapse mode: real time that jumps to the next timer while nothing is on its way.
class LapseTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        // The base notes its start before the switch to lapse mode, so these tests take their own
        // starting points instead of using elapsed().
        RuntimeTest::SetUp();
        Clock::useLapse();
    }
    static double realNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
};

TEST_F(LapseTest, WaitsOnlyTimersCanEndJumpToEachTimerInOrder)
{
    std::vector<std::string> fired;
    const double clockStart = Clock::monotonic();
    const double wallStart = Clock::now();
    auto late = Timer::scheduled(25, false, [&](Timer&) { fired.push_back("late"); });
    auto tick = Timer::scheduled(10, true, [&](Timer&) { fired.push_back("tick"); });
    const double realStart = realNow();

    // The ticks come at 10 and 20 and the late timer at 25, so the third firing ends the wait with
    // the clock 25 seconds on.
    EXPECT_TRUE(RunLoop::main().runUntilSkipping([&] { return fired.size() == 3; }, 20));
    EXPECT_THAT(fired, ElementsAre("tick", "tick", "late"));
    EXPECT_NEAR(Clock::monotonic() - clockStart, 25, 1);
    EXPECT_NEAR(Clock::now() - wallStart, 25, 1) << "the wall clock moves with it";
    RunLoop::main().runFor(60);
    // 25 from the first wait plus 60 from runFor. The tolerance leaves room for the real time that
    // passes as well.
    EXPECT_NEAR(Clock::monotonic() - clockStart, 85, 1);
    EXPECT_LT(realNow() - realStart, 15) << "the clock's 90 s passed in real time";
    // The repeating timer's callback refers to the local vector, so it is stopped before the
    // vector goes away.
    tick->invalidate();
}

TEST_F(LapseTest, WorkOnItsWayKeepsTheClockRealHeldAnswersDoNot)
{
    struct Case {
        const char* name;
        std::vector<Activity::Kind> onItsWay;
        bool skips;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, true},
        {"a background task", {Activity::Kind::Background}, false},
        {"a request", {Activity::Kind::Request}, false},
        {"the web engine at work", {Activity::Kind::Outside}, false},
        {"a request whose answer is held", {Activity::Kind::Request, Activity::Kind::Held}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A token keeps its activity open while it exists. The vector therefore has to outlive the
        // wait, and its end with the loop body clears the activities before the next case.
        std::vector<Activity::Token> tokens;
        for (const auto kind : c.onItsWay)
            tokens.push_back(Activity::begin(kind, "lapse test"));
        bool fired = false;
        auto timer = Timer::scheduled(3600, false, [&](Timer&) { fired = true; });
        // The timer is an hour away and the limit is 0.3 seconds, so the condition can come true
        // only if the clock jumps. The result thus tells whether this mix of activities permits
        // skipping: a held answer cancels out the request it belongs to.
        const bool ended = RunLoop::main().runUntilSkipping([&] { return fired; }, 0.3);
        EXPECT_EQ(ended, c.skips);
        timer->invalidate();
    }
}

TEST_F(LapseTest, AnOrdinaryWaitKeepsTheClockReal)
{
    // A wait for what another thread or process does must not let time fly meanwhile.
    bool fired = false;
    auto timer = Timer::scheduled(3600, false, [&](Timer&) { fired = true; });
    const double clockStart = Clock::monotonic();
    EXPECT_FALSE(RunLoop::main().runUntil([&] { return fired; }, 0.1));
    // A jump to the timer would have moved the clock by 3600 seconds, so anything below 60 shows
    // that none happened.
    EXPECT_LT(Clock::monotonic() - clockStart, 60);
    Clock::useReal();
    EXPECT_FALSE(RunLoop::main().skipToNextTimer()) << "only lapse mode skips";
    EXPECT_FALSE(fired);
    timer->invalidate();
}

TEST_F(RuntimeTest, AnOutsideSourceRunsWithTheLoopUntilRemoved)
{
    // The ready work of an outside loop, which nobody posts: the loop itself asks for it.
    int calls = 0;
    auto& loop = RunLoop::main();
    const auto id = loop.addSource([&] { ++calls; });
    // Waiting for a second call shows that a source stays registered after it has run, unlike a
    // posted task.
    EXPECT_TRUE(runUntil([&] { return calls >= 2; }, 5));
    loop.pump();
    advance(1);
    EXPECT_EQ(loop.pendingTasks(), 0u) << "a source is no task: runFor settles";

    loop.removeSource(id);
    // The source may have run any number of times by now, so the check compares with this count
    // instead of a fixed number.
    const int before = calls;
    loop.pump();
    advance(1);
    EXPECT_EQ(calls, before) << "a removed source is not called";
}

TEST_F(RuntimeTest, APassThatWorksPastTheLimitIsReportedOnceAndWaitingIsNot)
{
    auto& loop = RunLoop::main();
    std::atomic<int> reports{0};
    std::atomic<double> longest{0};
    loop.watchStalls(0.05, [&](double seconds) {
        ++reports;
        longest = seconds;
    });
    // This one pass lasts 300 ms against a limit of 50 ms. The loop then idles until the stop at
    // about 700 ms, many times the limit, and that must not add a second report.
    loop.post([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        loop.stop();
    });
    loop.run();
    stopper.join();
    // An empty handler replaces the one that refers to reports and longest, so no later pass can
    // write to them once the test has returned.
    loop.watchStalls(0.05, {});
    EXPECT_EQ(reports.load(), 1) << "one report for the long pass; the idle wait after it is none";
    EXPECT_GT(longest.load(), 0.05);
}

TEST_F(RuntimeTest, APassKeptWaitingForAProcessorIsNoStall)
{
    // The main thread and a spinning rival share one processor: the pass's 0.3 s of work takes
    // longer on the wall, the rest of it waiting for the processor.
    cpu_set_t saved;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof saved, &saved), 0);
    int processor = 0;
    // Takes the first processor this thread may use; processor 0 can be outside the allowed set,
    // and pinning to it would then fail.
    while (!CPU_ISSET(processor, &saved))
        ++processor;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    std::atomic<bool> spinning{true};
    std::thread rival([&] {
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        while (spinning.load()) {
        }
    });
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    // CPU time of the calling thread, which stands still while the thread waits for a processor.
    // Comparing it with the wall clock separates work from waiting.
    const auto workedSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    };

    auto& loop = RunLoop::main();
    std::atomic<int> reports{0};
    // The limit lies between the 0.3 s of work and the roughly 0.6 s it takes on the wall when two
    // busy threads share a processor evenly. A watch that went by wall time alone would report
    // this pass.
    loop.watchStalls(0.45, [&](double) { ++reports; });
    double wall = 0;
    loop.post([&] {
        const auto start = std::chrono::steady_clock::now();
        const double worked = workedSeconds();
        // Spins instead of sleeping, because a sleeping thread uses no CPU time and the loop would
        // not end on the work done.
        while (workedSeconds() - worked < 0.3) {
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        loop.stop();
    });
    loop.run();
    loop.watchStalls(0.45, {});
    // The rival spins until this is cleared, so it has to come before the join, which would
    // otherwise never return.
    spinning = false;
    rival.join();
    // The pinning belongs to the thread and not to the test, so without this the tests that follow
    // on it would stay confined to one processor.
    pthread_setaffinity_np(pthread_self(), sizeof saved, &saved);

    // A precondition for the check below: had the pass stayed under 0.45 s on the wall, zero
    // reports would prove nothing.
    ASSERT_GT(wall, 0.45) << "the pass shared its processor";
    EXPECT_EQ(reports.load(), 0) << "the time spent waiting for the processor is the machine's, not a stall";
}

TEST_F(RuntimeTest, SerialQueueRunsInOrderOffTheMainThreadAndHandsBack)
{
    auto queue = DispatchQueue::serial("initiate cources");
    EXPECT_EQ(queue->label(), "initiate cources");

    std::vector<int> seen; // touched only by the queue's tasks, one at a time
    std::atomic<bool> offMain{true};
    int result = 0;
    for (int i = 0; i < 100; ++i)
        queue->async([&, i] {
            offMain = offMain && !RunLoop::isMainThread();
            seen.push_back(i);
        });
    // Queued last on a serial queue, so it sees the finished list and can read it without a lock.
    // The sum of 0 to 99 is 4950.
    queue->async([&] {
        int sum = 0;
        for (int v : seen)
            sum += v;
        DispatchQueue::main().async([&, sum] {
            EXPECT_TRUE(RunLoop::isMainThread());
            result = sum;
        });
    });
    queue.reset(); // pending tasks still run

    // The result doubles as the signal that the work is done, which works because the sum is not
    // zero. It is written and read on the main thread only, so it needs no atomic.
    ASSERT_TRUE(runUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 4950);
    EXPECT_TRUE(offMain);
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i)
        expected[i] = i;
    EXPECT_THAT(seen, ElementsAreArray(expected));
}

TEST_F(RuntimeTest, GroupJoinsConcurrentTasks)
{
    DispatchGroup group;
    std::atomic<int> done{0};
    for (int i = 0; i < 16; ++i)
        group.async(DispatchQueue::global(), [&] { ++done; });
    bool notified = false;
    group.notify(DispatchQueue::main(), [&] { notified = true; });
    // This blocks the test's thread without running the loop, so the tasks must finish on other
    // threads. The notification is bound for the main queue and is awaited separately below.
    EXPECT_TRUE(group.wait(5));
    EXPECT_EQ(done, 16);
    EXPECT_TRUE(runUntil([&] { return notified; }));

    auto queue = DispatchQueue::serial("sync");
    int value = 0;
    // A plain int is enough, because sync() returns only after the block has run. Inside the block
    // the queue counts as current; back on the test's thread it does not.
    queue->sync([&] { value = queue->isCurrent() ? 42 : -1; });
    EXPECT_FALSE(queue->isCurrent());
    EXPECT_EQ(value, 42);
}

TEST_F(RuntimeTest, OnceGuardRunsOnceAcrossThreads)
{
    Once once;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    // Eight threads race for the same guard. The counter is atomic so that a second run would be
    // counted reliably and fail the check.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { once([&] { ++calls; }); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(calls, 1);
}

TEST_F(RuntimeTest, NotificationsArriveInPostingOrderAndHonourTheSenderFilter)
{
    auto& center = NotificationCenter::defaultCenter();
    auto player = std::make_shared<int>(1);
    auto other = std::make_shared<int>(2);
    std::vector<std::string> got;

    center.addObserver("NotificationCreateRedPoint", [&](const Notification& n) {
        got.push_back("any:" + n.object.value().value("objType", std::string()));
        if (n.object.value().value("objType", "") == "first") // a nested post is delivered at once
            center.post("Nested");
    });
    center.addObserver("Nested", [&](const Notification&) { got.push_back("nested"); });
    center.addObserver("PlayToEnd", [&](const Notification&) { got.push_back("player"); }, player);
    center.addObserver("PlayToEnd", [&](const Notification&) { got.push_back("value"); }, Json("course"));

    center.post("NotificationCreateRedPoint", Json{{"objType", "first"}, {"objId", ""}});
    center.post("NotificationCreateRedPoint", Json{{"objType", "second"}, {"objId", 3}});
    // A sender no observer asked for, so nothing is recorded. The next two posts reach one
    // observer each: the first matches the object given at registration, the second the JSON value
    // "course".
    center.post("PlayToEnd", other);
    center.post("PlayToEnd", player);
    center.post("PlayToEnd", "course");

    EXPECT_THAT(got, ElementsAre("any:first", "nested", "any:second", "player", "value"));
}

TEST_F(RuntimeTest, ObserversRemovedByTokenOwnerOrDuringAPost)
{
    auto& center = NotificationCenter::defaultCenter();
    int owner = 0;
    std::vector<std::string> got;
    // Declared ahead because the first observer must remove one that is added after it. The
    // callback captures it by reference and so sees the token assigned later.
    NotificationCenter::Token second = 0;
    center.addObserver("N", [&](const Notification&) {
        got.push_back("first");
        center.removeObserver(second);
    });
    second = center.addObserver("N", [&](const Notification&) { got.push_back("second"); });
    // The address serves only as a key for removing observers together; the value of owner is
    // never read.
    center.addObserver("N", [&](const Notification&) { got.push_back("owned"); }, {}, &owner);

    // The first observer removes the second before its turn, so the second is left out even of the
    // post already under way. When the first runs again in the later post, it passes a token that
    // is already gone, and that has no effect.
    center.post("N");
    center.removeObservers(&owner);
    center.post("N");
    EXPECT_THAT(got, ElementsAre("first", "owned", "first"));
}

TEST_F(RuntimeTest, TerminatorIsRecorded)
{
    // The exit is recorded and the process goes on, which is what lets the line after advance()
    // look at the code.
    RunLoop::main().postAfter(1.618, [] { Terminator::exit(0); });
    advance(2);
    EXPECT_THAT(exits(), ElementsAre(0));
}

TEST_F(RuntimeTest, FoldersAreCreatedInTheTestsOwnHome)
{
    EXPECT_EQ(AppFolders::home(), home());
    for (auto folder : {AppFolders::documents(), AppFolders::library(), AppFolders::caches(),
             AppFolders::preferences(), AppFolders::tmp()}) {
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
        // rfind with start position 0 can match only at the beginning, so a result of 0 means that
        // the folder's path starts with the home path.
        EXPECT_EQ(folder.string().rfind(home().string(), 0), 0u) << folder;
    }
    EXPECT_EQ(AppFolders::caches(), home() / "Library/Caches");
    EXPECT_EQ(AppFolders::preferences(), home() / "Library/Preferences");
    // Left behind on purpose: the next test looks for this file in its own documents folder. That
    // check means something only when both tests run in this order in one process; run alone, it
    // passes trivially.
    std::ofstream(AppFolders::documents() / "marker") << "x";
}

TEST_F(RuntimeTest, AnotherTestHasAnotherHome)
{
    EXPECT_FALSE(std::filesystem::exists(AppFolders::documents() / "marker"));
}

TEST(AppFoldersTest, CommandLineOptionsAreTakenOut)
{
    // The two known options are taken out together with their values. The program name and
    // "--demo" are left for the caller in their original order.
    const char* args[] = {"lumo-client", "--home", "/tmp/lumo-args-home", "--demo", "--resources", "/tmp/res"};
    auto rest = AppFolders::configure(6, const_cast<char**>(args));
    EXPECT_THAT(rest, ElementsAre("lumo-client", "--demo"));
    EXPECT_EQ(AppFolders::resources(), "/tmp/res");
    EXPECT_EQ(AppFolders::home(), "/tmp/lumo-args-home");
    std::filesystem::remove_all("/tmp/lumo-args-home");
}

} // namespace
