#pragma once

// The organisation's beacon configuration: its list of beacon devices. Absent when the service
// sends none. Registered by its class name.
#include "app/session/OrgDeviceVo.h"

#include <memory>
#include <vector>

class OrgConfig : public foundation::Object {
    LUMO_OBJECT(OrgConfig)
public:
    std::vector<std::shared_ptr<OrgDeviceVo>> orgDeviceVoList;

    OrgConfig();
};
BOOST_DESCRIBE_STRUCT(OrgConfig, (foundation::Object), (orgDeviceVoList))
