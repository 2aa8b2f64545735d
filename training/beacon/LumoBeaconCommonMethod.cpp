/*
 * Carries the beacon sign-in from fetching UUIDs, through ranging them and asking for the sign-ins
 * of a beacon that was seen, to signing in with the chosen row. The functions hold no state: the
 * fetch counter, the current UUID and the kept request live in the shared
 * LumoRangingBeaconManager. The fetch blocks hold that manager weakly, so an answer that comes
 * after it has gone ends the chain.
 */
#include "training/beacon/LumoBeaconCommonMethod.h"

#include "training/beacon/LumoIBeaconCustomAlertView.h"
#include "training/beacon/LumoIBeaconSignDefineVoJSONModel.h"
#include "training/beacon/LumoRangingBeaconManager.h"

#include "shell/AppDelegateManager.h"

#include "api/LumoSharedRequestForBeacon.h"
#include "app/session/LumoBeaconManager.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"

void LumoBeaconCommonMethod::getBlueToothConfigList()
{
    const auto manager = LumoRangingBeaconManager::shared();
    if (!manager)
        return;
    // The counter has to be 1 before the request goes out, because the failure block uses that
    // value to decide whether the stored beacons may be tried.
    manager->setFetchCounter(1);
    fetchBlueToothConfigList();
}

// Retries by calling itself from the failure block, with the counter as the number of the request
// under way. Were kMaxFetches 3 and nothing stored, failure 1 would set 2 and fetch, failure 2
// would set 3 and fetch, and failure 3 would set 4 and stop.
void LumoBeaconCommonMethod::fetchBlueToothConfigList()
{
    const auto manager = LumoRangingBeaconManager::shared();
    if (!manager)
        return;
    std::weak_ptr<LumoRangingBeaconManager> weak = manager;
    manager->getBlueToothForSuccess(
        [weak](const std::vector<std::string>& uuids) {
            const auto self = weak.lock();
            if (!self)
                return;
            // Set back even when no UUIDs came, so the next failure counts as a first one and may
            // use the stored beacons again.
            self->setFetchCounter(1);
            if (uuids.empty())
                return;
            startRangingByUuids(uuids);
            self->startGlobalTimer();
        },
        [weak](const net::Error&, bool) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (self->fetchCounter() == 1) {
                const auto stored = AppDelegateManager::shareInstance().getCacheDBAllUUID();
                if (!stored.empty()) {
                    // This ends the retries with the counter still at 1. Unlike the success block,
                    // it does not call startGlobalTimer.
                    startRangingByUuids(stored);
                    return;
                }
                self->setFetchCounter(2);
                fetchBlueToothConfigList();
                return;
            }
            self->setFetchCounter(self->fetchCounter() + 1);
            if (self->fetchCounter() <= LumoRangingBeaconManager::kMaxFetches)
                fetchBlueToothConfigList();
        });
}

void LumoBeaconCommonMethod::startRangingByUuids(const std::vector<std::string>& uuids)
{
    const auto manager = LumoRangingBeaconManager::shared();
    if (!manager)
        return;
    manager->startRangingWithUuids(
        uuids,
        [](const outside::Beacon& beacon, std::size_t, bool&) {
            if (beacon.proximityUuid)
                getBuleToothSignInListForDeviceUuid(beacon.proximityUuid->uuidString());
        },
        [] {}, [](const outside::ServiceError&) {});
}

void LumoBeaconCommonMethod::getBuleToothSignInListForDeviceUuid(const std::string& uuid)
{
    const auto manager = LumoRangingBeaconManager::shared();
    if (!manager)
        return;
    manager->setUuid(uuid);
    // The manager keeps this request so that it can be stopped when the session ends. The UUID is
    // captured by value because the answer arrives after this function has returned.
    manager->keepTransfer(LumoSharedRequestForBeacon::GetBuleToothSignInListForDeviceUniqueId(
        foundation::Value(uuid),
        [uuid](const foundation::Json& answer) {
            auto defines = signDefinesOfAnswer(answer);
            if (defines.empty())
                return;
            LumoIBeaconCustomAlertView::showCustomAlertViewByDataSources(
                std::move(defines), uuid, [](const std::shared_ptr<SignDefineVo>& defineVo) {
                    signInClassByClassId(foundation::Value(defineVo->classId), foundation::Value(defineVo->id));
                });
        },
        [](const net::Error&, bool) {}));
}

std::vector<std::shared_ptr<SignDefineVo>> LumoBeaconCommonMethod::signDefinesOfAnswer(const foundation::Json& answer)
{
    const auto model = foundation::JsonModel::fromJson<LumoIBeaconSignDefineVoJSONModel>(answer);
    if (!model)
        return {};
    auto defines = std::move(model->result);
    // Null records go before the caller tests for an empty list, so an answer with nothing but
    // nulls opens no panel, and the records passed on can be dereferenced.
    std::erase(defines, nullptr);
    return defines;
}

// Takes the class first and the sign-in second, while the request takes them the other way round;
// both are Values, so the compiler would not notice a swap. The answer's message shows whether or
// not the sign-in was accepted, and only a true flag posts the notification. Both outcomes must
// hide the overlay, or it would stay up.
void LumoBeaconCommonMethod::signInClassByClassId(const foundation::Value& classId, const foundation::Value& signDefineId)
{
    UIViewControllerAlertMessage::hud_AlertLoading();
    // Not cancelled with the session: the overlay waits for its answer.
    LumoSharedRequestForBeacon::GetSignInTrainingClassBySignDefineId(
        signDefineId, classId,
        [](const foundation::Json& answer) {
            UIViewControllerAlertMessage::hud_hide();
            const foundation::JsonReader reader(answer);
            UIViewControllerAlertMessage::hud_AlertMessage(reader["msg"].stringValue());
            if (reader["flag"].boolValue())
                foundation::NotificationCenter::defaultCenter().post(LumoBeaconManager::NotificationScanIbeaconForResult,
                    foundation::NotificationObject(reader["result"]["params"]["classId"].json()));
        },
        [](const net::Error&, bool) { UIViewControllerAlertMessage::hud_hide(); });
}

// Both blocks are empty on purpose of the call's contract: a failure is neither reported nor tried
// again here.
void LumoBeaconCommonMethod::ignoreByDeviceUuid(const std::string& uuid)
{
    LumoSharedRequestForBeacon::GetIgnoreByDeviceUniqueId(
        foundation::Value(uuid), [](const foundation::Json&) {}, [](const net::Error&, bool) {});
}
