// The beacon chain against the fake service, the ranging and Bluetooth stand-ins and the virtual
// clock: the configuration fetched and stored, the retry and stored-beacon fall-back, the
// validation of identifiers, the first beacon seen asking for its sign-in list, the 180-second
// timer, the refresh on return to the foreground and the end of a session.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/training/BeaconTest.h"

#include "training/beacon/LumoBeaconCommonMethod.h"
#include "training/beacon/LumoIBeaconCustomAlertView.h"

#include "shell/LumoSessionFlow.h"

#include "app/common/LumoShellHooks.h"
#include "app/config/LumoConfig.h"
#include "app/session/LumoBeaconManager.h"
#include "storage/LumoUserDefaults.h"

#include "platform/foundation/time/Date.h"
#include "platform/kit/Application.h"

#include <gmock/gmock.h>

#include <optional>

namespace beacontest {
namespace {

using testsupport::Reply;
using ::testing::ElementsAre;

class BeaconChainTest : public BeaconTest {
protected:
    // Empty when no date is stored. A successful fetch stores one, so the tests also wait on it as
    // the sign that an answer has been handled.
    std::optional<foundation::Date> fetchDate() const
    {
        return LumoUserDefaults::unArchiveDateForKey(LumoUserDefaults::kBeaconFetchDate);
    }
};

TEST_F(BeaconChainTest, PoweredOnFetchesStoresAndRangesTheFirstBeaconAsksForItsList)
{
    // The second device has nothing but a UUID, so the row checks below show what is stored for
    // the fields it lacks.
    service.on("GET", kConfigPath,
        Reply::json(configAnswer(Json::array({device(kHallUuid, "一号厅"), Json{{"uuid", kGateUuid}}}))));
    service.on("GET", kSignListPath, Reply::json({{"flag", true}, {"result", Json::array()}}));

    // As the shell installs it at start-up: Bluetooth on enters the chain.
    EXPECT_EQ(manager->blueToothState(), 0) << "no report yet";
    LumoSessionFlow::loadBeaconListWhenPoweredOn();
    const auto created = devices::BluetoothManager::calls().calls();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created.front().arguments, (Json{{"showPowerAlert", false}}));
    // Ranging begins after the answer has been stored, so once it runs the request, the rows and
    // the date can be checked without another wait.
    ASSERT_TRUE(settleUntil([&] { return outside::RangingClient::shared().isRanging(); }));
    EXPECT_EQ(manager->blueToothState(), devices::BluetoothState::kPoweredOn);

    const auto request = service.last(kConfigPath);
    EXPECT_EQ(request.param("userId"), "7");
    EXPECT_EQ(request.param("orgId"), "9");
    const auto rows = LumoCacheDatabase::shareInstance().queryCacheDBAllIBeaconRecordsWithTableName(
        LumoCacheDatabase::DateBaseIBeaconListName);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].uuid, kHallUuid);
    EXPECT_EQ((*rows)[0].name, "一号厅");
    EXPECT_EQ((*rows)[0].major, "10001");
    EXPECT_EQ((*rows)[0].userId, "7");
    // Stored as "NONE", which reads back as no value.
    EXPECT_TRUE((*rows)[1].name.isAbsent());
    EXPECT_TRUE((*rows)[1].deviceRelateId.isAbsent());
    // A device without a major gets "0", unlike its name, which reads back as absent.
    EXPECT_EQ((*rows)[1].major, "0");
    ASSERT_TRUE(fetchDate());
    EXPECT_EQ(fetchDate()->timeIntervalSince1970(), foundation::Date::now().timeIntervalSince1970());
    EXPECT_THAT(rangingStarts(), ElementsAre(std::vector<std::string>{kHallUuid, kGateUuid}));
    EXPECT_TRUE(manager->hasTimer());

    // A delivery: a beacon without a UUID is passed over, the next one is taken.
    outside::RangingClient::shared().deliverBeacons({beacon(nullptr), beacon(kHallUuid), beacon(kGateUuid)});
    ASSERT_TRUE(settleUntil([&] { return service.count(kSignListPath) == 1; }));
    EXPECT_EQ(service.last(kSignListPath).param("deviceUniqueId"), kHallUuidUpper);
    EXPECT_EQ(service.last(kSignListPath).param("orgId"), "9");
    EXPECT_EQ(manager->uuid(), kHallUuidUpper);
    EXPECT_FALSE(outside::RangingClient::shared().isRanging()) << "ranging ends at the first usable beacon";
    EXPECT_EQ(rangingCalls().back().kind, outside::RangingCall::Kind::Stop);
}

TEST_F(BeaconChainTest, DeliveriesWithoutAUsableBeaconKeepRangingAnErrorStopsIt)
{
    // The found block fails the test if it is called. The other two are null, so the empty
    // delivery and the error below have to be taken without them.
    manager->startRangingWithUuids(
        {kGateUuid}, [](const outside::Beacon&, std::size_t, bool&) { ADD_FAILURE() << "no usable beacon"; }, nullptr,
        nullptr);
    auto& client = outside::RangingClient::shared();
    client.deliverBeacons({});
    client.deliverBeacons({beacon(nullptr)});
    drain();
    EXPECT_TRUE(client.isRanging());
    client.deliverError({7, "ranging failed"});
    drain();
    EXPECT_TRUE(client.isRanging()) << "without an error block the error is not handled";

    int errors = 0, empties = 0;
    // Starting again replaces the blocks. With an error block set, the same error that left
    // ranging on above now ends it, while an empty delivery is only reported.
    manager->startRangingWithUuids(
        {kGateUuid}, nullptr, [&] { ++empties; }, [&](const outside::ServiceError&) { ++errors; });
    client.deliverBeacons({});
    client.deliverError({7, "ranging failed"});
    drain();
    EXPECT_EQ(empties, 1);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(client.isRanging());
}

TEST_F(BeaconChainTest, NothingIsSentWithoutAUserOrAnOrganisation)
{
    service.on("GET", kConfigPath, Reply::json(configAnswer(Json::array({device(kHallUuid, "一号厅")}))));
    struct Case {
        const char* name;
        bool user;
        bool organisation;
    };
    for (const Case& c : {Case{"no user", false, true}, Case{"no organisation", true, false}}) {
        SCOPED_TRACE(c.name);
        // Both cases begin without a user, and each then puts back only the half it is meant to
        // have.
        LoginResultInfo::sharedLoginResult()->resetInfo();
        if (c.user)
            LoginResultInfo::sharedLoginResult()->userId = 7;
        if (c.organisation)
            chooseOrganisation(9);
        else
            LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
        LumoBeaconManager::getBlueToothConfigList();
        // There is no event to wait for when nothing is sent, so the pending work is run first and
        // the absence checked after it.
        drain();
        EXPECT_EQ(service.count(kConfigPath), 0u);
        EXPECT_TRUE(rangingCalls().empty());
        EXPECT_FALSE(fetchDate());
    }
}

TEST_F(BeaconChainTest, FailuresRetryOrFallBackToTheStoredBeacons)
{
    struct Case {
        const char* name;
        Reply answer;
        std::vector<std::string> stored;
        std::size_t requests;
        std::vector<std::vector<std::string>> ranged;
    };
    const Json refused{{"flag", false}, {"msg", "未配置蓝牙设备"}};
    // A list where a device record belongs: it cannot be read as a configuration.
    const Json unreadable{{"flag", true}, {"result", {{"orgDeviceVoList", "FDA50693"}}}};
    // The stored table decides what a failure does. Without rows the request is made three times
    // in all and nothing is ranged; with rows the first failure ranges them and no second request
    // goes out.
    const Case cases[] = {
        {"refused, empty table: three requests, then nothing", Reply::json(refused), {}, 3, {}},
        {"server error, empty table", Reply::withStatus(500), {}, 3, {}},
        {"refused, two stored beacons: ranged at once", Reply::json(refused), {kHallUuid, kGateUuid}, 1,
            {{kHallUuid, kGateUuid}}},
        {"unreadable answer, a stored beacon: the table stays", Reply::json(unreadable), {kGateUuid}, 1, {{kGateUuid}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all the cases, so the log, the ranging, the table and the date are
        // set back before each, or the results of one would count in the next.
        service.clearLog();
        service.on("GET", kConfigPath, c.answer);
        outside::RangingClient::shared().reset();
        AppDelegateManager::shareInstance().cleanIBeaconList();
        storeBeacons(c.stored);
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kBeaconFetchDate);

        LumoBeaconManager::getBlueToothConfigList();
        // The wait ends as soon as the expected count is reached. The drain after it gives a
        // surplus request the chance to show in the exact check.
        EXPECT_TRUE(settleUntil([&] { return service.count(kConfigPath) == c.requests; }));
        drain();
        EXPECT_EQ(service.count(kConfigPath), c.requests);
        EXPECT_EQ(rangingStarts(), c.ranged);
        EXPECT_FALSE(manager->hasTimer());
        EXPECT_FALSE(fetchDate()) << "a failure stores no date";
        EXPECT_EQ(AppDelegateManager::shareInstance().getCacheDBAllUUID(), c.stored);
    }
}

TEST_F(BeaconChainTest, EachEntryStartsTheCounterAgainSoTheFallBackStays)
{
    service.on("GET", kConfigPath, Reply::json({{"flag", false}, {"msg", "未配置蓝牙设备"}}));
    LumoBeaconManager::getBlueToothConfigList();
    ASSERT_TRUE(settleUntil([&] { return service.count(kConfigPath) == 3; }));
    drain();
    // The counter starts at 1 and each failed request adds one, so it stands at 2, 3 and then 4
    // after the third, where the retries end.
    EXPECT_EQ(manager->fetchCounter(), 4);

    // Beacons stored since (another user's fetch): the next entry falls back to them.
    storeBeacons({kGateUuid});
    LumoBeaconManager::getBlueToothConfigList();
    ASSERT_TRUE(settleUntil([&] { return !rangingStarts().empty(); }));
    drain();
    // Three requests came from the first entry and one from the second: with a beacon stored, a
    // single failure is enough for the fall-back.
    EXPECT_EQ(service.count(kConfigPath), 4u);
    EXPECT_THAT(rangingStarts(), ElementsAre(std::vector<std::string>{kGateUuid}));

    // A success sets the counter back too.
    service.on("GET", kConfigPath, Reply::json(configAnswer(Json::array())));
    // 4 is where three failures leave the counter and 1 is its starting value, so the check below
    // sees a real change.
    manager->setFetchCounter(4);
    LumoBeaconManager::getBlueToothConfigList();
    ASSERT_TRUE(settleUntil([&] { return fetchDate().has_value(); }));
    EXPECT_EQ(manager->fetchCounter(), 1);
}

TEST_F(BeaconChainTest, AnEmptyConfigurationEmptiesTheTableAndStartsNothing)
{
    // A stored beacon is needed to show the difference from a failure: a successful empty answer
    // replaces the table, while a failed fetch leaves it and ranges what it holds.
    storeBeacons({kGateUuid});
    service.on("GET", kConfigPath, Reply::json(configAnswer(Json::array())));
    LumoBeaconManager::getBlueToothConfigList();
    // Nothing is ranged here, so the wait is for the stored date instead.
    ASSERT_TRUE(settleUntil([&] { return fetchDate().has_value(); }));
    EXPECT_TRUE(AppDelegateManager::shareInstance().getCacheDBAllUUID().empty());
    EXPECT_TRUE(rangingCalls().empty());
    EXPECT_FALSE(manager->hasTimer());
}

TEST_F(BeaconChainTest, OnlyIdentifiersOfTheCanonicalShapeAreRanged)
{
    const std::string good = kGateUuid;
    struct Case {
        const char* name;
        std::vector<std::string> given;
        std::vector<outside::RangingCall::Kind> calls;
        std::vector<std::string> ranged;
    };
    using Kind = outside::RangingCall::Kind;
    // All 21 entries are the same identifier and all 21 are expected in the start, so duplicates
    // are not merged.
    std::vector<std::string> many(21, good);
    // An identifier is kept when it has five groups of 8, 4, 4, 4 and 12 characters. The dropped
    // ones have four groups, six groups or a single one of 32 characters, and the last group of
    // the short one has 11 characters instead of 12. Letters that are not hexadecimal pass,
    // because only the lengths count.
    const Case cases[] = {
        {"8-4-4-4-12 kept, four and six groups dropped",
            {good, "E2C56DB5-DFFB-48D2-B060", good + "-0000", "E2C56DB5DFFB48D2B060D0F5A71096E0"}, {Kind::Start},
            {good}},
        {"characters are not tested", {"ZZZZZZZZ-DFFB-48D2-B060-D0F5A71096E0"}, {Kind::Start},
            {"ZZZZZZZZ-DFFB-48D2-B060-D0F5A71096E0"}},
        {"none of the shape: nothing", {"", "E2C56DB5-DFFB-48D2-B060-D0F5A71096E"}, {}, {}},
        {"21 identifiers: ranging stopped first, then all ranged", many, {Kind::Stop, Kind::Start}, many},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outside::RangingClient::shared().reset();
        manager->startRangingWithUuids(c.given, nullptr, nullptr, nullptr);
        std::vector<Kind> kinds;
        for (const auto& call : rangingCalls())
            kinds.push_back(call.kind);
        EXPECT_EQ(kinds, c.calls);
        // back() on an empty vector is undefined, so the list is compared only where ranging is
        // expected, and after the assert.
        if (!c.ranged.empty()) {
            ASSERT_FALSE(rangingStarts().empty());
            EXPECT_EQ(rangingStarts().back(), c.ranged);
        }
    }
}

TEST_F(BeaconChainTest, TheTimerRangesTheStoredBeaconsEvery180SecondsUntilTheTableIsEmpty)
{
    service.on("GET", kConfigPath, Reply::json(configAnswer(Json::array({device(kGateUuid, "大门")}))));
    LumoBeaconManager::getBlueToothConfigList();
    ASSERT_TRUE(settleUntil([&] { return manager->hasTimer(); }));
    ASSERT_EQ(rangingStarts().size(), 1u);

    // 179.9 + 0.2 = 180.1 s passes the first tick and another 180 s leads to 360.1 s, past the
    // second, so the starts go from 1 to 2 to 3.
    advance(179.9);
    EXPECT_EQ(rangingStarts().size(), 1u) << "not before 180 s";
    advance(0.2);
    EXPECT_EQ(rangingStarts().size(), 2u);
    EXPECT_EQ(rangingStarts().back(), std::vector<std::string>{kGateUuid});
    advance(180);
    EXPECT_EQ(rangingStarts().size(), 3u);

    // The next tick, at 540 s, finds the table empty, ranges nothing and ends the timer. The 360 s
    // after it would have room for two more ticks.
    AppDelegateManager::shareInstance().cleanIBeaconList();
    advance(180);
    EXPECT_FALSE(manager->hasTimer()) << "an empty table stops the timer";
    advance(360);
    EXPECT_EQ(rangingStarts().size(), 3u);
}

TEST_F(BeaconChainTest, TheForegroundRefetchesAfterEightHoursWithoutRanging)
{
    service.on("GET", kConfigPath, Reply::json(configAnswer(Json::array({device(kGateUuid, "大门")}))));
    auto& application = kit::Application::shared();
    struct Case {
        const char* name;
        std::optional<double> age;
        std::size_t requests;
    };
    // The limit is 8 * 3600 = 28800 s and has to be exceeded: an age of 28800 s sends nothing,
    // 28801 s sends one request. Without a date there is no age to compare, and nothing is sent.
    const Case cases[] = {
        {"no stored date", std::nullopt, 0},
        {"exactly eight hours", 8 * 3600.0, 0},
        {"eight hours and a second", 8 * 3600.0 + 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        service.on("GET", kConfigPath, Reply::json(configAnswer(Json::array({device(kGateUuid, "大门")}))));
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kBeaconFetchDate);
        if (c.age)
            LumoUserDefaults::setArchiveDate(foundation::Date::now().adding(-*c.age), LumoUserDefaults::kBeaconFetchDate);
        // An entry through getBlueToothConfigList would start the counter at 1 again, so a 4 that
        // is still there afterwards shows that the refresh goes another way.
        manager->setFetchCounter(4);
        LumoBeaconManager::appWillEnterForeground(application);
        // The old date lies 28801 s back, so a date less than a second old can only come from the
        // new fetch.
        if (c.requests)
            EXPECT_TRUE(settleUntil([&] { return fetchDate() && foundation::Date::now().timeIntervalSince(*fetchDate()) < 1; }));
        drain();
        EXPECT_EQ(service.count(kConfigPath), c.requests);
        EXPECT_TRUE(rangingCalls().empty()) << "the refresh ranges nothing";
        EXPECT_FALSE(manager->hasTimer());
        EXPECT_EQ(manager->fetchCounter(), 4) << "nor touches the counter";
    }
    // Only the last case fetched, and its beacon is in the table: the refresh stores the answer
    // even though it ranges nothing.
    EXPECT_EQ(AppDelegateManager::shareInstance().getCacheDBAllUUID(), std::vector<std::string>{kGateUuid});
}

TEST_F(BeaconChainTest, TheEndOfASessionStopsTheTimerTheRangingAndTheListRequest)
{
    service.on("GET", kConfigPath, Reply::json(configAnswer(Json::array({device(kGateUuid, "大门")}))));
    Json signList{{"flag", true}, {"result", Json::array({Json{{"id", 1}, {"classId", 42}, {"name", "签到"}}})}};
    testsupport::AnswerGate listGate;
    // The answer is held back so that the session can end between the request and its answer.
    service.on("GET", kSignListPath, listGate.hold(Reply::json(signList)));
    LumoBeaconManager::getBlueToothConfigList();
    ASSERT_TRUE(settleUntil([&] { return manager->hasTimer(); }));
    outside::RangingClient::shared().deliverBeacons({beacon(kGateUuid)});
    // The list is asked for; its answer waits at the gate.
    ASSERT_TRUE(settleUntil([&] { return !manager->uuid().empty(); }));
    // The delivered beacon has already ended the first ranging, so a new one is started to give
    // the end of the session something to stop.
    LumoBeaconCommonMethod::startRangingByUuids({kHallUuid});
    ASSERT_TRUE(outside::RangingClient::shared().isRanging());

    // Logout and session expiry run the end-of-session steps.
    LumoShellHooks::runSessionEndHooks();
    EXPECT_FALSE(manager->hasTimer());
    EXPECT_FALSE(outside::RangingClient::shared().isRanging());
    EXPECT_EQ(manager->uuid(), "");
    // Only now does the answer come, into a session that is over. The drain lets it be handled
    // before the alert is looked for.
    listGate.open();
    drain();
    EXPECT_FALSE(LumoIBeaconCustomAlertView::shownAlertView()) << "the list asked for before logout never shows";
    const auto starts = rangingStarts().size();
    // 360 s would have room for two ticks of the 180-second timer.
    advance(360);
    EXPECT_EQ(rangingStarts().size(), starts);
}

} // namespace
} // namespace beacontest
