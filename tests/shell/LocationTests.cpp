// The location wrapper restarts the map service's location service on every start, stops after
// one fix, relays events to signals and to the delegate set before them; interval signals tick
// at their own intervals.
#include "shell/LumoLocationManager.h"
#include "shell/LumoTimerSignal.h"

#include "platform/devices/location/Location.h"
#include "platform/devices/location/LocationSource.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/outside/MapLocationService.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Operation = LumoLocationManagerDelegate::Operation;

// Records the calls it answers; the fix operation may be left out.
class RecordingDelegate : public LumoLocationManagerDelegate {
public:
    // Passing false makes a delegate that declines the fix operation, although the method itself
    // exists.
    explicit RecordingDelegate(bool answersFix = true) : answersFix_(answersFix) {}
    // The manager asks this before delivering a fix, so answering false stands for a delegate that
    // lacks the method.
    bool answers(Operation operation) const override
    {
        return operation != Operation::DidUpdateLocation || answersFix_;
    }
    void willStartLocatingUser() override { calls.push_back("start"); }
    void didStopLocatingUser() override { calls.push_back("stop"); }
    void didUpdateUserHeading(const outside::UserLocation&) override { calls.push_back("heading"); }
    void didUpdateUserLocation(const outside::UserLocation& user) override
    {
        // std::to_string prints a double with six decimals, so 39.9 is recorded as "fix
        // 39.900000". A fix without a location is recorded as zero instead of being dereferenced.
        calls.push_back("fix " + std::to_string(user.location ? user.location->coordinate.latitude : 0));
    }
    void didFailToLocateUserWithError(const devices::Error& error) override
    {
        calls.push_back("error " + std::to_string(error.code));
    }
    std::vector<std::string> calls;

private:
    bool answersFix_;
};

class LocationTest : public kit::testing::KitTest {
protected:
    // The manager is shared by the process, so a run left over from elsewhere is stopped and its
    // events are drained before the delegate is cleared.
    void SetUp() override
    {
        KitTest::SetUp();
        devices::LocationSource::shared().reset();
        outside::MapLocationService::reset();
        manager().stopLocation();
        kit::testing::settle();
        manager().setDelegate(nullptr);
    }
    void TearDown() override
    {
        manager().stopLocation();
        manager().setDelegate(nullptr);
        KitTest::TearDown();
    }

    static LumoLocationManager& manager() { return LumoLocationManager::shareInstance(); }
    // Injects one position and runs the loop, so the event has been delivered when this returns.
    // The longitude plays no part in the checks.
    static void fix(double latitude)
    {
        devices::Location location;
        location.coordinate = {latitude, 116.4};
        devices::LocationSource::shared().injectLocation(location);
        kit::testing::settle();
    }
};

TEST_F(LocationTest, TwoStartsRestartTheServiceAndOneFixArrivesAndStopsIt)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    manager().setDelegate(delegate);
    EXPECT_EQ(manager().locService()->desiredAccuracy(), devices::LocationAccuracy::kBestForNavigation);

    // Forgets the stop made by SetUp, so the list below holds only what the two starts cause.
    outside::MapLocationService::calls().clear();
    manager().startLocation();
    manager().startLocation();
    kit::testing::settle();
    // Every start stops the service first, even when it is not running, so two starts give two
    // stop-and-start pairs.
    EXPECT_THAT(outside::MapLocationService::calls().names(),
        ::testing::ElementsAre("stopUserLocationService", "startUserLocationService", "stopUserLocationService",
            "startUserLocationService"));
    ASSERT_TRUE(manager().locService()->isLocating());

    fix(39.9);
    // The first fix has already stopped the service, so this one must not arrive. The count of
    // one, together with the value 39.9, shows which of the two got through.
    fix(40.1);
    EXPECT_FALSE(manager().locService()->isLocating());
    EXPECT_EQ(std::count_if(delegate->calls.begin(), delegate->calls.end(),
                  [](const std::string& call) { return call.starts_with("fix"); }),
        1);
    EXPECT_THAT(delegate->calls, ::testing::Contains("fix 39.900000"));
}

TEST_F(LocationTest, ADelegateWithoutTheFixOperationLeavesTheServiceRunning)
{
    auto delegate = std::make_shared<RecordingDelegate>(false);
    manager().setDelegate(delegate);
    manager().startLocation();
    kit::testing::settle();
    fix(39.9);
    // The stop hangs on a fix being delivered to the delegate. Nobody took this one, so the
    // service keeps running.
    EXPECT_TRUE(manager().locService()->isLocating());
    EXPECT_THAT(delegate->calls, ::testing::Not(::testing::Contains(::testing::StartsWith("fix"))));

    // Errors neither stop the service nor go unheard.
    devices::LocationSource::shared().injectError({0, "unknown"});
    kit::testing::settle();
    EXPECT_TRUE(manager().locService()->isLocating());
    EXPECT_THAT(delegate->calls, ::testing::Contains("error 0"));
}

TEST_F(LocationTest, SignalsRelayToTheDelegateSetBeforeThem)
{
    // Set before any signal is requested. The first signal puts a relay in the delegate's place,
    // and that relay has to pass events on to this object.
    auto earlier = std::make_shared<RecordingDelegate>();
    manager().setDelegate(earlier);

    std::vector<std::string> signalled;
    auto fixes = manager().signal_didUpdateUserLocation().subscribe(
        [&](const outside::UserLocation& user) { signalled.push_back("fix " + std::to_string(user.location->coordinate.latitude)); });
    auto errors = manager().signal_didFailToLocateUserWithError().subscribe(
        [&](const devices::Error& error) { signalled.push_back("error " + std::to_string(error.code)); });
    auto starts = manager().signal_willStartLocatingUser().subscribe(
        [&](const LumoLocationManager::Nothing&) { signalled.push_back("start"); });
    // Asking again keeps the one relay and its forward target.
    auto stops = manager().signal_didStopLocatingUser().subscribe(
        [&](const LumoLocationManager::Nothing&) { signalled.push_back("stop"); });
    // Shows that the relay now holds the delegate slot, so the earlier delegate can hear events
    // only through forwarding.
    EXPECT_NE(manager().delegate(), earlier);

    manager().startLocation();
    kit::testing::settle();
    // The error comes before the fix because it leaves the service running; after the fix there
    // would be nothing left to report it.
    devices::LocationSource::shared().injectError({1, "denied"});
    kit::testing::settle();
    fix(31.2);

    // The stop comes last and nobody asks for it: the fix causes it. Signals and earlier delegate
    // must see the same four events in the same order.
    EXPECT_THAT(signalled, ::testing::ElementsAre("start", "error 1", "fix 31.200000", "stop"));
    EXPECT_THAT(earlier->calls, ::testing::ElementsAre("start", "error 1", "fix 31.200000", "stop"));
    for (auto* subscription : {&fixes, &errors, &starts, &stops})
        subscription->dispose();
}

TEST_F(LocationTest, IntervalSignalsTickAtTheirOwnIntervalsWhicheverComesFirst)
{
    // Both orders are run because a timer shared between the signals would take its interval from
    // whichever subscriber came first.
    for (const bool beaconFirst : {true, false}) {
        SCOPED_TRACE(beaconFirst ? "beacon timer first" : "progress timer first");
        int beacon = 0;
        int progress = 0;
        foundation::Disposable beaconTicks;
        foundation::Disposable progressTicks;
        // Wrapped in lambdas so the order can be swapped, while the subscriptions are held outside
        // and outlive the call.
        const auto subscribeBeacon = [&] {
            beaconTicks = LumoTimerSignal::timerSignalOneMinute().subscribe([&](const foundation::Date&) { ++beacon; });
        };
        const auto subscribeProgress = [&] {
            progressTicks = LumoTimerSignal::timerSignalOneMinuteForInterval(0.4).subscribe(
                [&](const foundation::Date&) { ++progress; });
        };
        if (beaconFirst) {
            subscribeBeacon();
            subscribeProgress();
        } else {
            subscribeProgress();
            subscribeBeacon();
        }
        // The beacon signal ticks every 180 seconds: none at 179.9, one at 180.1. In the same time
        // the 0.4-second signal ticks 450 times, as 180.1 / 0.4 is 450.25.
        advance(179.9);
        EXPECT_EQ(beacon, 0);
        advance(0.2);
        EXPECT_EQ(beacon, 1);
        EXPECT_EQ(progress, 450);

        // Disposed signals stop ticking.
        beaconTicks.dispose();
        progressTicks.dispose();
        // Long enough to expose a live timer: 400 more seconds would add two beacon ticks and 1000
        // progress ticks.
        advance(400);
        EXPECT_EQ(beacon, 1);
        EXPECT_EQ(progress, 450);
    }
}

} // namespace
