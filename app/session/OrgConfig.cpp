#include "app/session/OrgConfig.h"

namespace {

// Made by name before any code of this file ran.
const bool orgConfigRegistered = (foundation::registerClasses<OrgConfig>(), true);

} // namespace

OrgConfig::OrgConfig() { (void)orgConfigRegistered; }

std::vector<std::string> OrgConfig::getIBeaconDeviceUUIDS() const
{
    std::vector<std::string> uuids;
    for (const auto& device : orgDeviceVoList)
        if (device && device->uuid.hasValue())
            uuids.push_back(device->uuid.str());
    return uuids;
}
