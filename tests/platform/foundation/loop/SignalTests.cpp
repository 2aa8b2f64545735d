/*
 * Exercises signals from the subscribe call to the last cleanup. A created signal runs its
 * subscribe function for a subscription, pushes values and at most one end, an error or a
 * completion, into the subscriber it is given, and may hand back a Disposable that undoes its
 * work. Tests either record the arriving events as strings or keep the subscriber in an outer
 * variable, so that they can send by hand after subscribing. Timers, notifications and main-thread
 * delivery move on only when a test advances the fixture's time or pumps the main run loop. Many
 * tests check a cleanup count beside the delivered events, because leaving a signal has to stop
 * the source's work as well as the callbacks.
 */
#include "platform/foundation/loop/Signal.h"
#include "platform/foundation/loop/NotificationSignal.h"
#include "platform/foundation/loop/SignalInterval.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"
#include "platform/foundation/time/Date.h"
#include "tests/support/AppTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using foundation::Date;
using foundation::Disposable;
using foundation::Lifetime;
using foundation::Notification;
using foundation::NotificationCenter;
using foundation::Signal;
using foundation::Subject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TextSignal = Signal<int, std::string>;
using TextSubject = Subject<int, std::string>;

// What one subscriber saw, in order: "1", "2", "error boom", "completed".
struct Recorder {
    std::vector<std::string> events;

    // The callbacks hold a plain pointer to this recorder, so it must stay in place and outlive
    // any delivery. The returned Disposable may be ignored: dropping it does not end the
    // subscription, and several tests below rely on that.
    Disposable subscribe(const TextSignal& signal)
    {
        return signal.subscribe([this](int value) { events.push_back(std::to_string(value)); },
            [this](const std::string& error) { events.push_back("error " + error); },
            [this] { events.push_back("completed"); });
    }
};

class SignalTest : public testsupport::AppTest {
};

TEST_F(SignalTest, JustSendsOneValueThenCompletesForEachSubscriber)
{
    // One signal object serves both recorders. Each gets the full sequence, so the first
    // subscription uses nothing up.
    const auto deviceType = TextSignal::just(2);
    Recorder first;
    Recorder second;
    first.subscribe(deviceType);
    second.subscribe(deviceType);
    EXPECT_THAT(first.events, ElementsAre("2", "completed"));
    EXPECT_THAT(second.events, ElementsAre("2", "completed"));
}

TEST_F(SignalTest, EachSubscriptionRunsTheSubscribeFunctionAndNothingPassesTheEnd)
{
    struct Case {
        const char* name;
        bool fails;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"completion", false, {"1", "2", "completed"}},
        {"error", true, {"1", "2", "error boom"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        int cleanups = 0;
        // Capturing the loop's locals by reference works because the function runs inside the
        // subscribe calls below, within the same iteration.
        const auto signal = TextSignal::create([&](const TextSignal::SubscriberPtr& subscriber) {
            ++runs;
            subscriber->sendNext(1);
            subscriber->sendNext(2);
            if (c.fails)
                subscriber->sendError("boom");
            else
                subscriber->sendCompleted();
            // Everything after the end is dropped.
            subscriber->sendNext(3);
            subscriber->sendError("late");
            subscriber->sendCompleted();
            // The end itself disposes the subscriber, while the subscribe function is still
            // running and before its cleanup has been handed over.
            EXPECT_TRUE(subscriber->isDisposed());
            return Disposable([&] { ++cleanups; });
        });
        Recorder first;
        Recorder second;
        first.subscribe(signal);
        second.subscribe(signal);
        EXPECT_EQ(first.events, c.expected);
        EXPECT_EQ(second.events, c.expected);
        // Two subscriptions mean two runs: results are not shared or cached between subscribers.
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(cleanups, 2) << "a cleanup handed back after the end runs at once";
    }
}

TEST_F(SignalTest, DisposeStopsDeliveryAndReleasesWhatTheSubscriptionHolds)
{
    // Keeping the subscriber beyond the subscribe call lets the test send later, before and after
    // the dispose.
    TextSignal::SubscriberPtr kept;
    int cleanups = 0;
    const auto signal = TextSignal::create([&](const TextSignal::SubscriberPtr& subscriber) {
        kept = subscriber;
        return Disposable([&] { ++cleanups; });
    });
    // A probe for the lifetime of the callbacks. The value callback copies the shared pointer, and
    // once the local one is reset that copy is the last owner, so the weak pointer expires exactly
    // when the callback is destroyed.
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    std::vector<int> values;
    bool ended = false;
    auto subscription = signal.subscribe([&values, captured](int value) { values.push_back(value); },
        [&](const std::string&) { ended = true; }, [&] { ended = true; });
    captured.reset();

    kept->sendNext(1);
    subscription.dispose();
    EXPECT_TRUE(subscription.isDisposed());
    EXPECT_EQ(cleanups, 1);
    EXPECT_TRUE(watch.expired()) << "the callbacks are released on dispose";
    // The kept pointer may still be used after the dispose; both sends are simply ignored, so
    // neither the values nor the ended flag change.
    kept->sendNext(2);
    kept->sendCompleted();
    subscription.dispose();
    EXPECT_THAT(values, ElementsAre(1));
    EXPECT_FALSE(ended) << "a disposed subscriber hears no end either";
    EXPECT_EQ(cleanups, 1) << "a second dispose does nothing";
}

TEST_F(SignalTest, DisposingFromInsideAValueCallbackStopsAtOnce)
{
    TextSignal::SubscriberPtr kept;
    // This subscribe function returns nothing, which is allowed when there is no work to undo.
    const auto signal = TextSignal::create([&](const TextSignal::SubscriberPtr& subscriber) { kept = subscriber; });
    std::vector<int> values;
    // Declared before the subscribe call so that the callback can reach it by reference. It is
    // filled in only when subscribe returns, which works here because the source sends nothing
    // during that call.
    Disposable subscription;
    auto guard = std::make_shared<int>(0);
    std::weak_ptr<int> watch = guard;
    // The guard is captured by copy and everything else by reference, so the callback is the
    // guard's only owner after the reset below.
    subscription = signal.subscribe([&, guard](int value) {
        values.push_back(value);
        subscription.dispose();
        // The callback is still running: what it captured must stay valid until it returns.
        EXPECT_EQ(*guard, 0);
        // A nested send from inside the callback. The dispose has already taken effect, so 101 is
        // not recorded and the callback is not entered again.
        kept->sendNext(value + 100);
    });
    guard.reset();
    kept->sendNext(1);
    kept->sendNext(2);
    EXPECT_THAT(values, ElementsAre(1));
    EXPECT_TRUE(watch.expired()) << "released once the callback returned";
}

TEST_F(SignalTest, SubjectForwardsToItsCurrentSubscribers)
{
    const auto subject = TextSubject::create();
    Recorder early;
    Recorder late;
    Recorder leaving;
    // Three ways to overlap with the subject's life: early is there throughout, leaving hears only
    // 1, and late joins between 1 and 2.
    early.subscribe(subject->signal());
    auto leave = leaving.subscribe(subject->signal());
    subject->sendNext(1);
    late.subscribe(subject->signal());
    leave.dispose();
    subject->sendNext(2);
    subject->sendCompleted();
    // The subject has completed, so neither this value nor the error after it reaches a
    // subscriber, and the error does not replace the completion.
    subject->sendNext(3);
    subject->sendError("late");

    EXPECT_THAT(early.events, ElementsAre("1", "2", "completed"));
    EXPECT_THAT(late.events, ElementsAre("2", "completed")) << "no value from before it joined";
    EXPECT_THAT(leaving.events, ElementsAre("1")) << "nothing after its dispose";

    // The subject remembers how it ended but not its values: a newcomer gets the completion
    // without 1 or 2.
    Recorder afterEnd;
    afterEnd.subscribe(subject->signal());
    EXPECT_THAT(afterEnd.events, ElementsAre("completed")) << "told the end at once";
}

TEST_F(SignalTest, SubjectForwardsAnErrorAndASignalItSubscribesTo)
{
    // The start-and-report pattern: a one-shot source feeds a subject others listen to.
    const auto subject = TextSubject::create();
    Recorder listener;
    // The listener has to be in place before the source is started, because the source sends
    // everything during the subscribe call. The later subscriber below gets the remembered error
    // but not 1111.
    listener.subscribe(subject->signal());
    const auto start = TextSignal::create([](const TextSignal::SubscriberPtr& subscriber) {
        subscriber->sendNext(1111);
        subscriber->sendError("address in use");
    });
    // The subject itself is the subscriber here, so the source's value and its error both pass
    // through to the subject's own listeners.
    start.subscribe(subject);
    EXPECT_THAT(listener.events, ElementsAre("1111", "error address in use"));

    Recorder afterEnd;
    afterEnd.subscribe(subject->signal());
    EXPECT_THAT(afterEnd.events, ElementsAre("error address in use"));
}

TEST_F(SignalTest, SubscribersLeavingDuringASendStopAtOnceWithoutDisturbingTheOthers)
{
    const auto subject = TextSubject::create();
    std::vector<std::string> log;
    // Both are declared ahead of the callbacks because the first callback disposes the two of
    // them, itself included, in the middle of a send.
    Disposable first;
    Disposable second;
    first = subject->signal().subscribe([&](int value) {
        log.push_back("first " + std::to_string(value));
        first.dispose();
        second.dispose();
    });
    second = subject->signal().subscribe([&](int value) { log.push_back("second " + std::to_string(value)); });
    subject->signal().subscribe([&](int value) { log.push_back("third " + std::to_string(value)); });
    // The first callback runs and removes itself and the second. The second was subscribed when
    // this send began but has not had its turn, so it must be skipped, while the third still gets
    // 1. The next send finds only the third.
    subject->sendNext(1);
    subject->sendNext(2);
    EXPECT_THAT(log, ElementsAre("first 1", "third 1", "third 2"));
}

TEST_F(SignalTest, IntervalsTickIndependentlyOnTheClockUntilDisposed)
{
    // Ticks are recorded relative to this moment, so the expected values below are plain multiples
    // of the intervals.
    const double start = foundation::Clock::now();
    std::vector<double> slow;
    std::vector<double> fast;
    // The slow one is made first: it must not set the pace of the fast one.
    auto beacons = foundation::intervalSignal(180, 0.1).subscribe([&](const Date& now) {
        EXPECT_TRUE(foundation::RunLoop::isMainThread());
        slow.push_back(now.timeIntervalSince1970() - start);
    });
    auto progress = foundation::intervalSignal(0.4, 0.1).subscribe(
        [&](const Date& now) { fast.push_back(now.timeIntervalSince1970() - start); });

    // One second holds the ticks at 0.4 and 0.8; the next would come at 1.2.
    advance(1.0);
    ASSERT_EQ(fast.size(), 2u);
    EXPECT_NEAR(fast[0], 0.4, 1e-6);
    EXPECT_NEAR(fast[1], 0.8, 1e-6);
    EXPECT_THAT(slow, IsEmpty());

    // The total is now 360.5 seconds. The slow interval has ticked at 180 and 360, and the fast
    // one 901 times, since 360.5 / 0.4 is 901.25. The exact count also shows that ticks are not
    // merged or lost over a long advance.
    advance(359.5);
    ASSERT_EQ(slow.size(), 2u);
    EXPECT_NEAR(slow[0], 180, 1e-6);
    EXPECT_NEAR(slow[1], 360, 1e-6);
    EXPECT_EQ(fast.size(), 901u);

    progress.dispose();
    // This reaches 540.5 seconds, just past the slow interval's third tick at 540.
    advance(180);
    EXPECT_EQ(fast.size(), 901u) << "a disposed interval stops";
    EXPECT_EQ(slow.size(), 3u) << "the other one goes on";
    beacons.dispose();
    advance(360);
    EXPECT_EQ(slow.size(), 3u);
    // Silence alone would not prove that the timers were removed, so the run loop's own count is
    // checked too.
    EXPECT_EQ(foundation::RunLoop::main().scheduledTimers(), 0u) << "the timers are gone";
}

TEST_F(SignalTest, AnIntervalDisposedFromItsOwnTickReleasesItsSubscription)
{
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    int ticks = 0;
    Disposable subscription;
    // The tick callback owns the last reference to the captured value after the reset below.
    // Disposing from the second tick must therefore stop the remaining eight of the ten seconds
    // and also destroy the callback, once it is no longer running.
    subscription = foundation::intervalSignal(1).subscribe([&, captured](const Date&) {
        if (++ticks == 2)
            subscription.dispose();
    });
    captured.reset();
    advance(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(watch.expired());
}

} // namespace

namespace {

// A source whose subscriber the test drives by hand, counting the cleanups of its subscriptions.
struct HandSource {
    // Null until a subscription reaches the source. Tests use this to tell whether an operator
    // subscribed at all. A further subscription replaces the pointer.
    TextSignal::SubscriberPtr subscriber;
    int cleanups = 0;

    TextSignal signal()
    {
        // Both the subscribe function and the cleanup point back to this object, so it must
        // outlive the signals and subscriptions made from it.
        return TextSignal::create([this](const TextSignal::SubscriberPtr& s) {
            subscriber = s;
            return Disposable([this] { ++cleanups; });
        });
    }
};

// An object with a lifetime of its own, as a screen or a view has one.
struct Owner {
    Lifetime lifetime;
};

TEST_F(SignalTest, DeliverOnMainHandsEverythingToTheRunLoopInOrder)
{
    Recorder recorder;
    recorder.subscribe(TextSignal::create([](const TextSignal::SubscriberPtr& s) {
        s->sendNext(1);
        s->sendNext(2);
        s->sendCompleted();
    }).deliverOnMain());
    EXPECT_THAT(recorder.events, IsEmpty()) << "nothing during the subscribe call";
    foundation::RunLoop::main().pump();
    EXPECT_THAT(recorder.events, ElementsAre("1", "2", "completed"));

    HandSource source;
    Recorder disposed;
    auto subscription = disposed.subscribe(source.signal().deliverOnMain());
    // Both events are waiting in the run loop when the subscription is disposed, so the pump that
    // follows must find nothing left to deliver.
    source.subscriber->sendNext(3);
    source.subscriber->sendError("late");
    subscription.dispose();
    foundation::RunLoop::main().pump();
    EXPECT_THAT(disposed.events, IsEmpty()) << "disposing drops what is queued";
    // One cleanup in total, although the source had already sent its error before the dispose
    // came.
    EXPECT_EQ(source.cleanups, 1);
}

TEST_F(SignalTest, TakeSendsTheFirstValuesThenCompletesAndLeavesTheSource)
{
    struct Case {
        std::size_t count;
        std::vector<std::string> expected;
    };
    // With a count of 0 the signal completes without subscribing to the source, so there is no
    // subscriber to send to and nothing to clean up. With 1, the completion follows value 1
    // directly, and 2 and 3 go to a source that has already been left.
    for (const Case& c : {Case{0, {"completed"}}, Case{1, {"1", "completed"}}, Case{2, {"1", "2", "completed"}}}) {
        SCOPED_TRACE(c.count);
        HandSource source;
        Recorder recorder;
        recorder.subscribe(source.signal().take(c.count));
        if (source.subscriber) {
            for (int value : {1, 2, 3})
                source.subscriber->sendNext(value);
        }
        EXPECT_EQ(recorder.events, c.expected);
        EXPECT_EQ(source.cleanups, c.count == 0 ? 0 : 1) << "the source is left once enough came";
    }

    // A source that sends during the subscribe call is left at once as well.
    Recorder eager;
    int eagerCleanups = 0;
    TextSignal::SubscriberPtr kept;
    // The 7 satisfies take(1) before the source has returned its Disposable, so the 8 is dropped
    // and the cleanup must still run when it is handed over afterwards.
    eager.subscribe(TextSignal::create([&](const TextSignal::SubscriberPtr& s) {
        kept = s;
        s->sendNext(7);
        s->sendNext(8);
        return Disposable([&] { ++eagerCleanups; });
    }).take(1));
    EXPECT_THAT(eager.events, ElementsAre("7", "completed"));
    EXPECT_EQ(eagerCleanups, 1);
}

TEST_F(SignalTest, BoundToEndsSilentlyWithTheOwner)
{
    HandSource source;
    auto owner = std::make_unique<Owner>();
    Recorder recorder;
    recorder.subscribe(source.signal().boundTo(owner->lifetime));
    source.subscriber->sendNext(1);
    // Destroying the owner destroys its lifetime, which ends the subscription then and there,
    // without a pump.
    owner.reset();
    EXPECT_EQ(source.cleanups, 1) << "the source's work is undone when the owner goes";
    source.subscriber->sendNext(2);
    source.subscriber->sendCompleted();
    EXPECT_THAT(recorder.events, ElementsAre("1")) << "no completion reaches a callback of a gone owner";

    // Subscribing to a bound signal after the owner went ends at once.
    HandSource late;
    // Optional so that it can be declared outside the scope and outlive the owner it is bound to.
    std::optional<TextSignal> bound;
    {
        Owner gone;
        bound = late.signal().boundTo(gone.lifetime);
    }
    Recorder lateRecorder;
    lateRecorder.subscribe(*bound);
    // The source is never subscribed to, so no work is started for an owner that no longer exists.
    EXPECT_EQ(late.subscriber, nullptr);
    EXPECT_THAT(lateRecorder.events, IsEmpty());

    // A subscription disposed before the owner goes leaves nothing to run at its end.
    HandSource early;
    {
        Owner living;
        Recorder earlyRecorder;
        earlyRecorder.subscribe(early.signal().boundTo(living.lifetime)).dispose();
        EXPECT_EQ(early.cleanups, 1);
    }
    // The count stays at 1 after the owner's scope has closed: the early dispose and the owner's
    // end do not both run the cleanup.
    EXPECT_EQ(early.cleanups, 1);
}

TEST_F(SignalTest, LifetimeRunsItsEndActionsInOrderAfterItsWeakPointerExpired)
{
    std::vector<std::string> log;
    auto owner = std::make_unique<Owner>();
    const Lifetime* life = &owner->lifetime;
    const auto weak = life->weak();
    // A placeholder until the third action is registered. The action that cancels it captures this
    // variable by reference, so it reads the real id when it runs.
    Lifetime::EndAction third = 0;
    life->onEnd([&] { log.push_back(weak.expired() ? "first, expired" : "first, alive"); });
    life->onEnd([&] {
        log.push_back("cancels the third");
        // Cancels a later action while the list is being run. The third must not run, and the last
        // one after it must not be skipped because the list changed.
        life->cancelOnEnd(third);
    });
    third = life->onEnd([&] { log.push_back("third"); });
    const auto cancelled = life->onEnd([&] { log.push_back("cancelled"); });
    life->cancelOnEnd(cancelled);
    life->onEnd([&] { log.push_back("last"); });

    // A copy has a lifetime of its own, without the actions.
    { Owner copy = *owner; }
    // Had the copy taken the actions along, its destruction would already have logged them here.
    EXPECT_THAT(log, IsEmpty());

    owner.reset();
    EXPECT_THAT(log, ElementsAre("first, expired", "cancels the third", "last"));
}

TEST_F(SignalTest, NotificationSignalObservesANameFromAnySenderOrOneUntilDisposed)
{
    auto& center = NotificationCenter::defaultCenter();
    // Other observers may already be registered with the shared center, so the test compares
    // against this count instead of assuming zero.
    const auto before = center.observerCount();
    auto sender = std::make_shared<int>(1);
    auto other = std::make_shared<int>(2);
    std::vector<std::string> any;
    std::vector<std::string> one;
    auto anySubscription = foundation::notificationSignal("Changed").subscribe(
        [&](const Notification& n) { any.push_back(n.userInfo.value("id", std::string())); });
    auto oneSubscription = foundation::notificationSignal("Changed", sender).subscribe(
        [&](const Notification& n) { one.push_back(n.userInfo.value("id", std::string())); });
    EXPECT_EQ(center.observerCount(), before + 2);

    // The unfiltered signal takes a and b, the filtered one only a from its own sender, and c has
    // another name and reaches neither.
    center.post("Changed", sender, {{"id", "a"}});
    center.post("Changed", other, {{"id", "b"}});
    center.post("Other", sender, {{"id", "c"}});
    EXPECT_THAT(any, ElementsAre("a", "b")) << "delivered during the post on the main thread";
    EXPECT_THAT(one, ElementsAre("a"));

    // A post from another thread arrives through the main run loop.
    std::thread([&] { center.post("Changed", sender, {{"id", "d"}}); }).join();
    // The join proves the post has finished, yet d is not there: delivery waits for the pump on
    // the main thread.
    EXPECT_THAT(one, ElementsAre("a"));
    foundation::RunLoop::main().pump();
    EXPECT_THAT(one, ElementsAre("a", "d"));

    anySubscription.dispose();
    oneSubscription.dispose();
    // Disposing removes the observers from the center, so the post of e below adds nothing and the
    // list ends with the d from the pump.
    EXPECT_EQ(center.observerCount(), before);
    center.post("Changed", sender, {{"id", "e"}});
    EXPECT_THAT(any, ElementsAre("a", "b", "d"));
}

} // namespace
