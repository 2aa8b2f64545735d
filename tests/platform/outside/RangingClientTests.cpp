/*
 * Checks beacon ranging and the UUID text parser with injected deliveries in place of a radio. A
 * ranging test starts the shared client with a completion that records what it is given, injects
 * beacons or errors, and then pumps the main run loop, because an accepted delivery is queued and
 * reaches the completion during a pump. Expectations before the pump therefore concern what was
 * accepted, and those after it what arrived. The client is one shared instance, and the exact
 * counts of its call log rely on that log being empty when a test begins.
 */
#include "platform/outside/RangingClient.h"
#include "tests/platform/outside/OutsideTest.h"

#include "platform/foundation/loop/RunLoop.h"

namespace {

using outside::Beacon;
using outside::BeaconRegion;
using outside::RangingCall;
using outside::RangingClient;
using outside::ServiceError;
using outside::Uuid;

// kA is written in upper case, so uuidString() can be compared with it directly; kB is in lower
// case, so the change to upper case shows.
constexpr const char* kA = "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0";
constexpr const char* kB = "fda50693-a4e2-4fb1-afcf-c6eb07647825";

// What one completion saw, delivery by delivery.
struct Seen {
    struct Delivery {
        std::vector<Beacon> beacons;
        std::optional<BeaconRegion> region;
        ServiceError error;
    };
    // The lambda keeps a raw pointer to this Seen, so the Seen must stay alive and in place until
    // the last pump that may still call it.
    RangingClient::Completion completion()
    {
        return [this](const std::vector<Beacon>& beacons, const std::optional<BeaconRegion>& region,
                   const ServiceError& error) { deliveries.push_back({beacons, region, error}); };
    }
    std::vector<Delivery> deliveries;
};

// For texts known to parse: a malformed one leaves no value to take.
Uuid uuid(const char* text) { return Uuid::parse(text).value(); }

class RangingClientTest : public outsidetest::OutsideTest {
protected:
    void pump() { foundation::RunLoop::main().pump(); }
    RangingClient& client = RangingClient::shared();
};

TEST(UuidTest, ReadsOnlyTheCanonicalFormAndWritesUpperCase)
{
    EXPECT_EQ(uuid(kB).uuidString(), "FDA50693-A4E2-4FB1-AFCF-C6EB07647825");
    EXPECT_EQ(uuid(kA).uuidString(), kA);
    EXPECT_EQ(uuid(kB), uuid("FDA50693-A4E2-4fb1-AFCF-C6EB07647825"));
    // The wrong texts are, in order: empty, with letters that are not hex digits, without dashes,
    // one digit short, with a sixth group, with the last dash moved one place, with a trailing
    // space, and in braces. The moved dash keeps the length at 36 and the dashes at four, so
    // counting characters would not catch it.
    for (const char* text : {"", "ZZZZZZZZ-DFFB-48D2-B060-D0F5A71096E0", "E2C56DB5DFFB48D2B060D0F5A71096E0",
             "E2C56DB5-DFFB-48D2-B060-D0F5A71096E", "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0-01",
             "E2C56DB5-DFFB-48D2-B060D-0F5A71096E0", "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0 ",
             "{E2C56DB5-DFFB-48D2-B060-D0F5A71096E0}"})
        EXPECT_FALSE(Uuid::parse(text)) << text;
}

TEST_F(RangingClientTest, ASecondStartReplacesTheFirstsRegionsAndCompletion)
{
    Seen first, second;
    client.startRanging({kA}, first.completion());
    // Accepted but deliberately not pumped, so it is still queued when the second start replaces
    // the completion it was meant for.
    EXPECT_TRUE(client.deliverBeacons({}));
    client.startRanging({kB}, second.completion());
    EXPECT_TRUE(client.deliverBeacons({}));
    pump();

    EXPECT_TRUE(first.deliveries.empty()) << "nothing reaches a replaced completion, not even a queued delivery";
    ASSERT_EQ(second.deliveries.size(), 1u);
    // No region was given with the delivery, so it carries the first region of the ranging now in
    // force, which is kB.
    EXPECT_EQ(second.deliveries[0].region, BeaconRegion{uuid(kB)});
    EXPECT_EQ(client.regions(), std::vector<BeaconRegion>{BeaconRegion{uuid(kB)}});

    const auto& calls = client.calls();
    // Two starts make two entries: replacing a running ranging does not log a stop in between.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].uuidTexts, std::vector<std::string>{kA});
    EXPECT_EQ(calls[1].uuidTexts, std::vector<std::string>{kB});
    EXPECT_EQ(calls[1].kind, RangingCall::Kind::Start);
}

TEST_F(RangingClientTest, DeliversBeaconsAnEmptyListAndAnErrorAsOftenAsInjected)
{
    Seen seen;
    client.startRanging({kA, kB}, seen.completion());
    Beacon seenBeacon{uuid(kB), 10001, 7, outside::Proximity::Near, 1.5, -67};
    // A beacon without a UUID must come through in its place in the list and not be dropped.
    Beacon anonymous;

    // The region given is kB although kA is ranged first, so the check below can tell a given
    // region from the default one.
    EXPECT_TRUE(client.deliverBeacons({anonymous, seenBeacon}, BeaconRegion{uuid(kB)}));
    EXPECT_TRUE(client.deliverBeacons({}));
    EXPECT_TRUE(client.deliverError({4, "bluetooth unavailable"}));
    EXPECT_TRUE(seen.deliveries.empty()) << "deliveries arrive on the main loop";
    pump();

    ASSERT_EQ(seen.deliveries.size(), 3u);
    const auto& beacons = seen.deliveries[0].beacons;
    ASSERT_EQ(beacons.size(), 2u);
    EXPECT_FALSE(beacons[0].proximityUuid);
    EXPECT_EQ(beacons[1].proximityUuid->uuidString(), "FDA50693-A4E2-4FB1-AFCF-C6EB07647825");
    EXPECT_EQ(beacons[1].major, 10001);
    EXPECT_EQ(beacons[1].minor, 7);
    EXPECT_EQ(beacons[1].proximity, outside::Proximity::Near);
    EXPECT_DOUBLE_EQ(beacons[1].accuracy, 1.5);
    EXPECT_EQ(beacons[1].rssi, -67);
    EXPECT_EQ(seen.deliveries[0].region, BeaconRegion{uuid(kB)});
    EXPECT_FALSE(seen.deliveries[0].error);

    EXPECT_TRUE(seen.deliveries[1].beacons.empty());
    EXPECT_EQ(seen.deliveries[1].region, BeaconRegion{uuid(kA)}) << "the first ranged region by default";
    EXPECT_FALSE(seen.deliveries[1].error);

    EXPECT_TRUE(seen.deliveries[2].beacons.empty());
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(seen.deliveries[2].error, (ServiceError{4, "bluetooth unavailable"}));
}

TEST_F(RangingClientTest, NothingArrivesAfterStop)
{
    Seen seen;
    // As the beacon manager does: stop at the first delivery, from inside the completion.
    client.startRanging({kA}, [&](const std::vector<Beacon>& beacons, const std::optional<BeaconRegion>& region,
                                   const ServiceError& error) {
        seen.deliveries.push_back({beacons, region, error});
        client.stopRanging();
    });
    EXPECT_TRUE(client.deliverBeacons({Beacon{uuid(kA)}}));
    // Both injections are accepted, since the stop comes only when the first one is delivered
    // during the pump. The second is by then queued behind it and has to be discarded.
    EXPECT_TRUE(client.deliverBeacons({Beacon{uuid(kA)}}));
    pump();
    EXPECT_EQ(seen.deliveries.size(), 1u);
    EXPECT_FALSE(client.isRanging());

    EXPECT_FALSE(client.deliverBeacons({}));
    EXPECT_FALSE(client.deliverError({1, "late"}));
    client.stopRanging(); // a second stop does no harm
    pump();
    EXPECT_EQ(seen.deliveries.size(), 1u);
    // One start and two stops: the second stop is logged too, although nothing was being ranged.
    ASSERT_EQ(client.calls().size(), 3u);
    EXPECT_EQ(client.calls()[1].kind, RangingCall::Kind::Stop);
}

TEST_F(RangingClientTest, TextsThatAreNotUuidsAreLeftOutWithoutFailing)
{
    const char* malformed[] = {"ZZZZZZZZ-DFFB-48D2-B060-D0F5A71096E0", "not-a-uuid", "",
        "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0-01"};
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        Seen seen;
        // The malformed text stands on both sides of kB, so leaving it out is tried at the front
        // and at the back. One region remains, while the log keeps the three texts.
        client.startRanging({text, kB, text}, seen.completion());
        EXPECT_EQ(client.regions(), std::vector<BeaconRegion>{BeaconRegion{uuid(kB)}});
        EXPECT_EQ(client.calls().back().uuidTexts.size(), 3u) << "the call is recorded as made";
        EXPECT_TRUE(client.deliverBeacons({}));
        // Drains the queue while seen is still in scope, because the completion points at it.
        pump();
        EXPECT_EQ(seen.deliveries.size(), 1u);
    }

    Seen earlier, none;
    client.startRanging({kA}, earlier.completion());
    EXPECT_TRUE(client.deliverBeacons({}));
    client.startRanging({malformed[0], malformed[1]}, none.completion());
    EXPECT_FALSE(client.isRanging()) << "no usable text: nothing is ranged";
    EXPECT_FALSE(client.deliverBeacons({}));
    pump();
    EXPECT_TRUE(earlier.deliveries.empty()) << "the earlier ranging was still replaced";
    EXPECT_TRUE(none.deliveries.empty());
}

} // namespace
