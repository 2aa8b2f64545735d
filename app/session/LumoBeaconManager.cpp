/*
 * Holds the installed manager and falls back to a do-nothing one, so callers never have to test
 * for null. The static entry points look the manager up at each call, so a later installation
 * takes effect at once.
 */
#include "app/session/LumoBeaconManager.h"

#include "storage/LumoUserDefaults.h"

#include "platform/foundation/time/Date.h"

namespace {

std::shared_ptr<LumoBeaconManager>& installed()
{
    static std::shared_ptr<LumoBeaconManager> manager;
    return manager;
}

} // namespace

std::shared_ptr<LumoBeaconManager> LumoBeaconManager::shareIbeaconManager()
{
    static const auto resting = std::make_shared<LumoBeaconManager>();
    return installed() ? installed() : resting;
}

void LumoBeaconManager::setShareIbeaconManager(std::shared_ptr<LumoBeaconManager> manager)
{
    installed() = std::move(manager);
}

void LumoBeaconManager::getBlueToothConfigList()
{
    shareIbeaconManager()->loadBlueToothConfigList();
}

void LumoBeaconManager::appWillEnterForeground(kit::Application& /*application*/)
{
    const auto fetched = LumoUserDefaults::unArchiveDateForKey(LumoUserDefaults::kBeaconFetchDate);
    if (!fetched)
        return;
    // The limit is 8 * 3600 = 28800 seconds, and an age of exactly 28800 does not reload yet.
    if (foundation::Date::now().timeIntervalSince(*fetched) > kConfigRefreshInterval)
        shareIbeaconManager()->refreshBlueToothConfigList();
}
