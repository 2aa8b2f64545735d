/*
 * Drives the map location service from below by injecting fixes, headings and errors into the
 * shared device source, and checks what comes out above. The service passes each report to a
 * recording delegate, which turns it into a line of text, so a test can compare kinds, values and
 * order in one list. Tests call settle() before they compare, to let work queued on the loop run
 * first. Calls made to the service and to the device source are logged too, and one test checks
 * both logs.
 */
#include "platform/devices/location/LocationSource.h"
#include "platform/devices/reset/Devices.h"
#include "platform/outside/MapLocationService.h"
#include "tests/platform/outside/OutsideTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace outside;
using devices::LocationSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes each report as one line; optionally stops the service on the first fix, as the
// application's location wrapper does.
class Recorder : public MapLocationServiceDelegate {
public:
    void willStartLocatingUser() override { events.push_back("will start"); }
    void didStopLocatingUser() override { events.push_back("did stop"); }
    void didUpdateUserHeading(const UserLocation& user) override
    {
        // The cast cuts off the decimals, which keeps the expected text short: a heading of 270
        // gives "heading 270". The heading must be present in a heading report, as it is read
        // without a check.
        events.push_back("heading " + std::to_string(static_cast<int>(user.heading->magneticHeading)));
    }
    void didUpdateUserLocation(const UserLocation& user) override
    {
        events.push_back("fix " + std::to_string(static_cast<int>(user.location->coordinate.latitude)));
        // The stop is called from inside the service's own report, so the service has to bear
        // being re-entered here. The fixture must have set the pointer before stopOnFix is used.
        if (stopOnFix)
            service->stopUserLocationService();
    }
    void didFailToLocateUserWithError(const devices::Error& error) override
    {
        events.push_back("error " + std::to_string(error.code));
    }

    std::vector<std::string> events;
    MapLocationService* service = nullptr;
    bool stopOnFix = false;
};

class MapLocationServiceTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        devices::resetAll();
        service = MapLocationService::create();
        service->setDelegate(recorder);
        recorder->service = service.get();
    }
    void TearDown() override
    {
        // The service goes first, while the device source it works on is still as it was used.
        service.reset();
        devices::resetAll();
        OutsideTest::TearDown();
    }

    // Lets due work run without moving the virtual clock on.
    void settle() { advance(0); }
    LocationSource& source() { return LocationSource::shared(); }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<MapLocationService> service;
};

TEST_F(MapLocationServiceTest, StoppingOnTheFirstFixGivesWillStartTheFixAndDidStop)
{
    recorder->stopOnFix = true;
    service->setDesiredAccuracy(devices::LocationAccuracy::kBestForNavigation);
    service->startUserLocationService();
    settle();
    source().injectLocation({{31.2, 121.4}});
    settle();
    // Injected after the recorder has stopped the service, so no "fix 22" may appear after "did
    // stop".
    source().injectLocation({{22.5, 114.0}});
    settle();

    EXPECT_THAT(recorder->events, ElementsAre("will start", "fix 31", "did stop"));
    EXPECT_FALSE(service->isLocating());
    // The stop made by the recorder inside its callback is logged like the calls of the test.
    EXPECT_THAT(MapLocationService::calls().names(),
        ElementsAre("setDesiredAccuracy", "startUserLocationService", "stopUserLocationService"));
    // The device manager under it was set up as the service was asked.
    const auto& deviceCalls = source().calls();
    ASSERT_NE(deviceCalls.last("setDesiredAccuracy"), nullptr);
    // -2.0 is the number behind kBestForNavigation, asked for above. The test sets no distance
    // filter, so the -1.0 is what the service passes down by itself.
    EXPECT_EQ(deviceCalls.last("setDesiredAccuracy")->arguments["accuracy"], -2.0);
    EXPECT_EQ(deviceCalls.last("setDistanceFilter")->arguments["distance"], -1.0);
    EXPECT_EQ(deviceCalls.count("requestWhenInUseAuthorization"), 1u);
}

TEST_F(MapLocationServiceTest, HeadingsAndErrorsDoNotStopTheService)
{
    service->startUserLocationService();
    // Four reports follow each other without a settle() between them and must come out in the same
    // order. The fix is injected last, so its arrival shows that the service still listens after
    // both errors; kUnknown reads as 0 and kDenied as 1.
    source().injectHeading({270});
    source().injectError({devices::LocationErrorCode::kUnknown, ""});
    source().injectError({devices::LocationErrorCode::kDenied, ""});
    source().injectLocation({{31.2, 121.4}});
    settle();

    EXPECT_THAT(recorder->events, ElementsAre("will start", "heading 270", "error 0", "error 1", "fix 31"));
    EXPECT_TRUE(service->isLocating());
    ASSERT_TRUE(service->userLocation().heading);
    EXPECT_EQ(service->userLocation().heading->magneticHeading, 270);
    EXPECT_EQ(service->userLocation().location->coordinate.longitude, 121.4);
}

TEST_F(MapLocationServiceTest, RestartTellsDidStopThenWillStart)
{
    service->stopUserLocationService();
    settle();
    EXPECT_THAT(recorder->events, IsEmpty()) << "a stop while not locating says nothing";

    // The loop does not run between these three calls, yet each gets its own report; a start right
    // after a stop does not cancel the pair out.
    service->startUserLocationService();
    service->stopUserLocationService();
    service->startUserLocationService();
    settle();
    EXPECT_THAT(recorder->events, ElementsAre("will start", "did stop", "will start"));
}

TEST_F(MapLocationServiceTest, RefusedAccessFailsWithDeniedAndGivesNoFix)
{
    // Sets the answer the source will give when the service asks for access, so it must come
    // before the start.
    source().setWhenInUseAnswer(devices::LocationAuthorizationStatus::Denied);
    service->startUserLocationService();
    settle();
    // Access was refused, so this fix must not reach the delegate, although the service still
    // counts as locating.
    source().injectLocation({{31.2, 121.4}});
    settle();
    EXPECT_THAT(recorder->events, ElementsAre("will start", "error 1"));
    EXPECT_TRUE(service->isLocating()) << "a failure does not stop the service";
}

} // namespace
