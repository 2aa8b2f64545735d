#pragma once

// What the beacon tests share: the class fixture (user 7 of organisation 9 on the virtual clock,
// the fake service), a fresh working beacon manager, the ranging client and Bluetooth stand-ins
// cleared, and the service's answers of the beacon roads.
#include "tests/training/ClassTest.h"

#include "training/beacon/LumoBeaconStartup.h"
#include "training/beacon/LumoRangingBeaconManager.h"

#include "storage/LumoCacheDatabase.h"

#include "platform/devices/BluetoothManager.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/outside/RangingClient.h"

#include <string>
#include <vector>

namespace beacontest {

using foundation::Json;

constexpr const char* kConfigPath = "orgConfig/query";
constexpr const char* kSignListPath = "classes/sign/list";
constexpr const char* kSignInPath = "classes/signByUser";
constexpr const char* kIgnorePath = "classes/sign/ignoreByUser";
// Two of the organisation's beacons; the first as the service may send it, in lower case.
constexpr const char* kHallUuid = "fda50693-a4e2-4fb1-afcf-c6eb07647825";
constexpr const char* kHallUuidUpper = "FDA50693-A4E2-4FB1-AFCF-C6EB07647825";
constexpr const char* kGateUuid = "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0";

inline Json device(const std::string& uuid, const std::string& name)
{
    return Json{{"uuid", uuid}, {"name", name}, {"macAddress", "C4:7C:8D:6A:11:02"}, {"major", 10001}, {"minor", 2},
        {"type", 1}, {"deviceRelateId", "d-" + name}};
}

inline Json configAnswer(Json devices)
{
    return Json{{"flag", true}, {"code", 0}, {"msg", ""}, {"size", devices.size()},
        {"result", {{"orgDeviceVoList", std::move(devices)}}}};
}

class BeaconTest : public classtest::ClassTest {
protected:
    void SetUp() override
    {
        ClassTest::SetUp();
        outside::RangingClient::shared().reset();
        devices::BluetoothManager::reset();
        manager = LumoBeaconStartup::installManager();
        AppDelegateManager::shareInstance().cleanIBeaconList();
    }

    void TearDown() override
    {
        manager->endSession();
        outside::RangingClient::shared().reset();
        ClassTest::TearDown();
    }

    // Stores beacon rows as an earlier fetch left them.
    static void storeBeacons(const std::vector<std::string>& uuids)
    {
        Json devices = Json::array();
        for (const auto& uuid : uuids)
            devices.push_back(device(uuid, "stored"));
        const auto model = foundation::JsonModel::fromJson<LumoIBeaconOrgConfigJSONModel>(configAnswer(devices));
        AppDelegateManager::shareInstance().insertIBeaconList(*model);
    }

    static std::vector<outside::RangingCall> rangingCalls() { return outside::RangingClient::shared().calls(); }

    // The UUID texts of every start of ranging, in order.
    static std::vector<std::vector<std::string>> rangingStarts()
    {
        std::vector<std::vector<std::string>> starts;
        for (const auto& call : rangingCalls())
            if (call.kind == outside::RangingCall::Kind::Start)
                starts.push_back(call.uuidTexts);
        return starts;
    }

    static outside::Beacon beacon(const char* uuid)
    {
        outside::Beacon seen;
        if (uuid)
            seen.proximityUuid = outside::Uuid::parse(uuid);
        return seen;
    }

    std::shared_ptr<LumoRangingBeaconManager> manager;
};

} // namespace beacontest
