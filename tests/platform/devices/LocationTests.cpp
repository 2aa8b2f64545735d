/*
 * Feeds fixes, headings, errors and placemarks into the shared LocationSource and checks what
 * LocationManager and Geocoder hand on. A test injects or requests something, calls settle() to
 * run the main loop, and then compares the lines a Recorder gathered. Checks made before settle()
 * show that nothing is delivered inside the call itself. The source is one shared object, so the
 * base fixture resets the devices around each test, and what a test scripts or records does not
 * reach the next.
 */
#include "tests/platform/devices/DevicesTest.h"

#include "platform/devices/location/Geocoder.h"
#include "platform/devices/location/LocationManager.h"
#include "platform/devices/location/LocationSource.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

using namespace devices;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes each report as one line of text.
class Recorder : public LocationManagerDelegate {
public:
    // std::to_string writes six decimals, so 31.23 becomes "31.230000" and is cut to "31.23", and
    // 121.47 is cut to "121.47". The cuts of five and six characters fit a latitude of two whole
    // digits and a longitude of three; other coordinates would come out with more or fewer
    // decimals.
    void didUpdateLocations(LocationManager&, const std::vector<Location>& fixes) override
    {
        for (const auto& fix : fixes)
            events.push_back("fix " + std::to_string(fix.coordinate.latitude).substr(0, 5) + ","
                + std::to_string(fix.coordinate.longitude).substr(0, 6));
    }
    void didUpdateHeading(LocationManager&, const Heading& heading) override
    {
        events.push_back("heading " + std::to_string(static_cast<int>(heading.magneticHeading)));
    }
    void didFailWithError(LocationManager&, const Error& error) override
    {
        // Only the code is kept, so the expected lines do not depend on the message: kUnknown
        // reads "error 0" and kDenied "error 1".
        events.push_back("error " + std::to_string(error.code));
    }
    void didChangeAuthorizationStatus(LocationManager&, LocationAuthorizationStatus status) override
    {
        // The status is written as its number: 4 for AuthorizedWhenInUse, 2 for Denied.
        events.push_back("authorization " + std::to_string(static_cast<int>(status)));
    }

    // One list for all four callbacks, so the order between different kinds of report can be
    // checked too.
    std::vector<std::string> events;
};

const Location kOffice{{31.23, 121.47}};
const Location kHome{{22.54, 114.05}};

class LocationTest : public devicestest::DevicesTest {
protected:
    void SetUp() override
    {
        // The base set-up resets the devices, so it has to run before the manager is made.
        DevicesTest::SetUp();
        manager = LocationManager::create();
        manager->setDelegate(recorder);
    }

    LocationSource& source() { return LocationSource::shared(); }

    // Declared before the manager and so destroyed after it; the recorder outlives the manager
    // that reports to it.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<LocationManager> manager;
};

TEST_F(LocationTest, DeliversNothingBeforeStartOrAfterStop)
{
    source().injectLocation(kOffice);
    settle();
    EXPECT_THAT(recorder->events, IsEmpty());

    manager->startUpdatingLocation();
    source().injectLocation(kOffice);
    source().injectError({LocationErrorCode::kUnknown, ""});
    // Stopped before the events reached the main loop: they are not delivered.
    manager->stopUpdatingLocation();
    settle();
    source().injectHeading({90});
    settle();
    EXPECT_THAT(recorder->events, IsEmpty());
    // The fix injected between start and stop was dropped altogether: it is not kept as the last
    // location either.
    EXPECT_FALSE(manager->location());
}

TEST_F(LocationTest, DeliversFixHeadingAndErrorsInOrderOnTheMainLoop)
{
    manager->startUpdatingLocation();
    source().injectLocation(kOffice);
    source().injectHeading({90});
    source().injectError({LocationErrorCode::kUnknown, "unknown"});
    source().injectError({LocationErrorCode::kDenied, "denied"});
    EXPECT_THAT(recorder->events, IsEmpty()) << "reports wait for the run loop";

    settle();
    EXPECT_THAT(recorder->events, ElementsAre("fix 31.23,121.47", "heading 90", "error 0", "error 1"));
    ASSERT_TRUE(manager->location());
    EXPECT_EQ(manager->location()->coordinate, kOffice.coordinate);
    EXPECT_GT(manager->location()->timestamp, 0) << "stamped with the clock";
    EXPECT_TRUE(manager->isUpdating()) << "errors do not stop updates";
}

TEST_F(LocationTest, EveryUpdatingManagerGetsEachFixOnce)
{
    auto otherRecorder = std::make_shared<Recorder>();
    auto other = LocationManager::create();
    other->setDelegate(otherRecorder);
    manager->startUpdatingLocation();
    // The second start must not register the manager twice, or the fix below would be recorded
    // twice.
    manager->startUpdatingLocation();
    other->startUpdatingLocation();

    source().injectLocation(kHome);
    settle();
    EXPECT_THAT(recorder->events, ElementsAre("fix 22.54,114.05"));
    EXPECT_THAT(otherRecorder->events, ElementsAre("fix 22.54,114.05"));

    // A manager that goes away while a fix is on its way is skipped.
    source().injectLocation(kOffice);
    // This is the test's only reference to the second manager, and the fix injected just before is
    // still waiting for the loop.
    other.reset();
    settle();
    EXPECT_THAT(recorder->events, ElementsAre("fix 22.54,114.05", "fix 31.23,121.47"));
}

TEST_F(LocationTest, RecordsEachCallWithItsArguments)
{
    manager->setDesiredAccuracy(LocationAccuracy::kKilometer);
    manager->setDistanceFilter(kDistanceFilterNone);
    manager->requestWhenInUseAuthorization();
    manager->startUpdatingLocation();
    manager->stopUpdatingLocation();

    // Making the manager and setting its delegate leave no entry, so the list begins with the
    // first call of this test and the indexes below follow the call order.
    const auto& calls = source().calls();
    EXPECT_THAT(calls.names(), ElementsAre("setDesiredAccuracy", "setDistanceFilter",
                                   "requestWhenInUseAuthorization", "startUpdatingLocation", "stopUpdatingLocation"));
    EXPECT_EQ(calls.calls()[0].arguments["accuracy"], 1000.0);
    EXPECT_EQ(calls.calls()[1].arguments["distance"], -1.0);
    EXPECT_EQ(manager->desiredAccuracy(), 1000.0);
}

struct AuthorizationCase {
    const char* name;
    LocationAuthorizationStatus answer;
    std::vector<std::string> events; // after a request, a start and a fix
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const AuthorizationCase& testCase, std::ostream* out) { *out << testCase.name; }

class AuthorizationTest : public LocationTest, public ::testing::WithParamInterface<AuthorizationCase> {};

TEST_P(AuthorizationTest, RequestIsAnsweredByTheSetting)
{
    // The answer is scripted before the request, yet the status stays NotDetermined until settle()
    // lets the answer arrive.
    source().setWhenInUseAnswer(GetParam().answer);
    manager->requestWhenInUseAuthorization();
    EXPECT_EQ(LocationManager::authorizationStatus(), LocationAuthorizationStatus::NotDetermined) << "the user answers later";
    settle();
    EXPECT_EQ(LocationManager::authorizationStatus(), GetParam().answer);

    // Once answered, asking again changes nothing.
    source().setWhenInUseAnswer(LocationAuthorizationStatus::AuthorizedAlways);
    // AuthorizedAlways differs from the answer in both cases, so a second request that took effect
    // would show in the final status.
    manager->requestWhenInUseAuthorization();
    manager->startUpdatingLocation();
    source().injectLocation(kOffice);
    settle();
    // The events cover the whole test. For Denied, the first settle() gives "authorization 2", the
    // start gives "error 1", and the injected fix adds nothing.
    EXPECT_EQ(recorder->events, GetParam().events);
    EXPECT_EQ(LocationManager::authorizationStatus(), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, AuthorizationTest,
    ::testing::Values(
        AuthorizationCase{"WhenInUse", LocationAuthorizationStatus::AuthorizedWhenInUse, {"authorization 4", "fix 31.23,121.47"}},
        // Refused: starting reports "denied" and no fix gets through.
        AuthorizationCase{"Denied", LocationAuthorizationStatus::Denied, {"authorization 2", "error 1"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class GeocoderTest : public devicestest::DevicesTest {};

TEST_F(GeocoderTest, AnswersFromTheScriptedTable)
{
    auto& source = LocationSource::shared();
    source.setPlacemarks(kOffice.coordinate, {{"人民广场", "上海市", kOffice.coordinate}});
    source.setGeocodeError(kHome.coordinate, {2, "network"});

    struct Answer {
        std::vector<Placemark> placemarks;
        Error error;
    };
    // The callbacks write here through a reference, and they run inside settle() below while the
    // vector is still in scope.
    std::vector<Answer> answers;
    Geocoder geocoder;
    // One location with a placemark, one with an error, and one the table does not know. The
    // answers come back in the order of the requests, so the indexes below match this list.
    for (const auto& location : {kOffice, kHome, Location{{0, 0}}})
        geocoder.reverseGeocodeLocation(location, [&](const std::vector<Placemark>& placemarks, const Error& error) {
            answers.push_back({placemarks, error});
        });
    EXPECT_THAT(answers, IsEmpty()) << "answers come on the run loop";
    settle();

    ASSERT_EQ(answers.size(), 3u);
    ASSERT_EQ(answers[0].placemarks.size(), 1u);
    EXPECT_EQ(answers[0].placemarks[0].name, "人民广场");
    EXPECT_EQ(answers[0].placemarks[0].administrativeArea, "上海市");
    EXPECT_FALSE(answers[0].error);
    EXPECT_THAT(answers[1].placemarks, IsEmpty());
    EXPECT_EQ(answers[1].error, (Error{2, "network"}));
    EXPECT_THAT(answers[2].placemarks, IsEmpty());
    // A place that was never scripted is answered with an error of its own, not with an empty
    // success.
    EXPECT_EQ(answers[2].error.code, LocationErrorCode::kGeocodeFoundNoResult);

    const auto* call = source.calls().last("reverseGeocodeLocation");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(source.calls().count("reverseGeocodeLocation"), 3u);
    EXPECT_EQ(source.calls().calls()[0].arguments["latitude"], 31.23);
}

} // namespace
