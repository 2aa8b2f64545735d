#pragma once

// The organisation's beacon configuration: its list of beacon devices. Absent when the service
// sends none. Registered by its class name.
#include "app/session/OrgDeviceVo.h"

#include <memory>
#include <string>
#include <vector>

class OrgConfig : public foundation::Object {
    LUMO_OBJECT(OrgConfig)
public:
    std::vector<std::shared_ptr<OrgDeviceVo>> orgDeviceVoList;

    OrgConfig();

    // The UUID of every device of the list that has one, in list order, duplicates kept.
    std::vector<std::string> getIBeaconDeviceUUIDS() const;
};
BOOST_DESCRIBE_STRUCT(OrgConfig, (foundation::Object), (orgDeviceVoList))
