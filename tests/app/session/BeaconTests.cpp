// The beacon configuration answer, its devices as rows of the beacon table, and the beacon
// manager as the shell sees it before and after the working one is installed.
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoBeaconManager.h"
#include "app/session/LumoIBeaconOrgConfigJSONModel.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/kit/Application.h"
#include "storage/LumoUserDefaults.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::Json;

// The login record and the installed manager are shared by the whole process, so they are put back
// around each test. Otherwise a user id or a counting manager would carry over into the next one.
class BeaconTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        LoginResultInfo::sharedLoginResult()->resetInfo();
    }
    void TearDown() override
    {
        // Passing null uninstalls the test's manager and brings the resting one back.
        LumoBeaconManager::setShareIbeaconManager(nullptr);
        LoginResultInfo::sharedLoginResult()->resetInfo();
        AppTest::TearDown();
    }
};

// A manager of the training subsystem's kind, counting loads.
class CountingManager : public LumoBeaconManager {
public:
    // A fixed state: report() passes a number to the handler but does not change what this
    // returns.
    long long blueToothState() const override { return kStatePoweredOn; }
    void loadBlueToothConfigList() override { ++loads; }
    // Plays the part of a Bluetooth change. The handler is tested first because close() empties
    // it, and a report after that has to be harmless.
    void report(long long state)
    {
        if (didBlueToothChangeState())
            didBlueToothChangeState()(state);
    }
    int loads = 0;
};

TEST_F(BeaconTest, TheAnswerMapsToDevicesThatBecomeBeaconRows)
{
    // Has to be set before toIBeaconModel runs: the record's userId comes from the shared login
    // and not from the answer, which carries none. The number 42 becomes the text "42".
    LoginResultInfo::sharedLoginResult()->userId = 42;
    const Json answer = Json::parse(R"({
        "flag": true, "code": 0, "size": 2, "msg": "ok",
        "result": {"orgDeviceVoList": [
            {"uuid": "FDA50693-A4E2-4FB1-AFCF-C6EB07647825", "name": "Hall A", "macAddress": "C4:7C:8D:6A:11:02",
             "major": 10001, "minor": 2, "type": 1, "deviceRelateId": "d-9"},
            {"uuid": "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0"}
        ]}
    })");
    const auto model = foundation::JsonModel::fromJson<LumoIBeaconOrgConfigJSONModel>(answer);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->flag.boolValue());
    EXPECT_EQ(model->size.integerValue(), 2);
    ASSERT_NE(model->result, nullptr);
    ASSERT_EQ(model->result->orgDeviceVoList.size(), 2u);

    // The record holds its numbers as text, so major 10001 in the answer is expected as "10001".
    const LumoBeaconDeviceRecord full = model->result->orgDeviceVoList[0]->toIBeaconModel();
    EXPECT_EQ(full.userId, "42");
    EXPECT_EQ(full.uuid, "FDA50693-A4E2-4FB1-AFCF-C6EB07647825");
    EXPECT_EQ(full.name, "Hall A");
    EXPECT_EQ(full.macAddress, "C4:7C:8D:6A:11:02");
    EXPECT_EQ(full.major, "10001");
    EXPECT_EQ(full.minor, "2");
    EXPECT_EQ(full.type, "1");
    EXPECT_EQ(full.deviceRelateId, "d-9");
    // The conversion leaves the three New fields unset, even for a device that has every other
    // value.
    EXPECT_TRUE(full.majorNew.isAbsent() && full.minorNew.isAbsent() && full.typeNew.isAbsent());

    // Absent numbers are written as 0; absent texts stay absent (the table writes "NONE").
    const LumoBeaconDeviceRecord bare = model->result->orgDeviceVoList[1]->toIBeaconModel();
    EXPECT_EQ(bare.major, "0");
    EXPECT_EQ(bare.minor, "0");
    EXPECT_EQ(bare.type, "0");
    EXPECT_TRUE(bare.name.isAbsent());
    EXPECT_TRUE(bare.deviceRelateId.isAbsent());
}

TEST_F(BeaconTest, AnAnswerWithoutDevicesHasNoConfiguration)
{
    const auto model = foundation::JsonModel::fromJson<LumoIBeaconOrgConfigJSONModel>(
        Json{{"flag", false}, {"msg", "no beacons"}, {"errorCode", "E1"}});
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->flag.boolValue());
    EXPECT_EQ(model->msg, "no beacons");
    // Without a "result" key the pointer stays null, so code that wants the device list has to
    // test it first.
    EXPECT_EQ(model->result, nullptr);
}

TEST_F(BeaconTest, TheRestingManagerReadsZeroAndKeepsItsHandlerUntilClosed)
{
    // Kept to the end of the test, where it proves that uninstalling gives back this same object
    // and not a new one.
    auto manager = LumoBeaconManager::shareIbeaconManager();
    EXPECT_EQ(manager, LumoBeaconManager::shareIbeaconManager()) << "one manager";
    EXPECT_EQ(manager->blueToothState(), 0);
    LumoBeaconManager::getBlueToothConfigList(); // loads nothing, asks nobody

    auto working = std::make_shared<CountingManager>();
    LumoBeaconManager::setShareIbeaconManager(working);
    EXPECT_EQ(LumoBeaconManager::shareIbeaconManager()->blueToothState(), LumoBeaconManager::kStatePoweredOn);
    std::vector<long long> states;
    // The handler is set through the shared accessor while report() is called on working directly.
    // The 5 arriving in states shows that both are one object.
    LumoBeaconManager::shareIbeaconManager()->setDidBlueToothChangeState([&](long long s) { states.push_back(s); });
    working->report(5);
    LumoBeaconManager::shareIbeaconManager()->close();
    working->report(4);
    EXPECT_EQ(states, std::vector<long long>{5}) << "close empties the handler";
    // close() empties the handler but does not uninstall the manager, so this load still reaches
    // working. The count of 1 also shows that the call made before installation went elsewhere.
    LumoBeaconManager::getBlueToothConfigList();
    EXPECT_EQ(working->loads, 1);

    LumoBeaconManager::setShareIbeaconManager(nullptr);
    EXPECT_EQ(LumoBeaconManager::shareIbeaconManager(), manager);
}

TEST_F(BeaconTest, ComingToTheForegroundReloadsOnlyAConfigurationOlderThanEightHours)
{
    auto working = std::make_shared<CountingManager>();
    LumoBeaconManager::setShareIbeaconManager(working);
    auto& application = kit::Application::shared();

    struct Case {
        const char* name;
        std::optional<double> age; // seconds since the stored fetch; none for no stored date
        int loads;
    };
    // The limit is 8 * 3600 = 28800 seconds, so an age of 28801 loads once and an age of 3600 does
    // not. A missing date does not count as an old one: with no earlier fetch there is nothing to
    // reload.
    const Case cases[] = {
        {"never fetched", std::nullopt, 0},
        {"fetched an hour ago", 3600, 0},
        {"exactly eight hours ago", 8 * 3600, 0},
        {"just over eight hours ago", 8 * 3600 + 1, 1},
        {"two days ago", 2 * 86400, 1},
    };
    for (const Case& c : cases) {
        // Both the counter and the stored date are cleared, so each case counts its own loads and
        // the case without an age really has no date.
        working->loads = 0;
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kBeaconFetchDate);
        // The age is negated to put the fetch date in the past.
        if (c.age)
            LumoUserDefaults::setArchiveDate(foundation::Date::now().adding(-*c.age), LumoUserDefaults::kBeaconFetchDate);
        LumoBeaconManager::appWillEnterForeground(application);
        EXPECT_EQ(working->loads, c.loads) << c.name;
    }
}

} // namespace
