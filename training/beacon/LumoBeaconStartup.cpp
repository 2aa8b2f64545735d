/*
 * Registers the sign-in records by class name, installs the shared beacon manager and adds the
 * session-end hook, once, during static initialisation. The hook looks the manager up when it runs
 * instead of capturing it, so a manager installed later is the one whose session ends.
 */
#include "training/beacon/LumoBeaconStartup.h"

#include "training/beacon/LumoIBeaconSignDefineVoJSONModel.h"
#include "training/beacon/LumoRangingBeaconManager.h"
#include "training/beacon/SignDefineVo.h"

#include "app/common/LumoShellHooks.h"

#include "platform/foundation/values/Reflection.h"

namespace {

const bool lumoBeaconStartupRan = [] {
    foundation::registerClasses<SignDefineVo, LumoIBeaconSignDefineVoJSONModel>();
    LumoBeaconStartup::installManager();
    LumoShellHooks::addSessionEndHook(&LumoBeaconStartup::endSession);
    return true;
}();

} // namespace

bool LumoBeaconStartup::registered() { return lumoBeaconStartupRan; }

std::shared_ptr<LumoRangingBeaconManager> LumoBeaconStartup::installManager()
{
    auto manager = std::make_shared<LumoRangingBeaconManager>();
    LumoBeaconManager::setShareIbeaconManager(manager);
    return manager;
}

void LumoBeaconStartup::endSession()
{
    if (const auto manager = LumoRangingBeaconManager::shared())
        manager->endSession();
}
