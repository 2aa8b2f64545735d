#pragma once

// One Bluetooth beacon of the organisation's beacon configuration, as the service sends it and
// as the cache database's beacon rows read back (LumoBeaconDeviceRecord::toDeviceVo). Every
// field is optional. Registered by its class name.
#include "storage/LumoBeaconDeviceRecord.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class OrgDeviceVo : public foundation::Object {
    LUMO_OBJECT(OrgDeviceVo)
public:
    foundation::Text uuid;
    foundation::Text name;
    foundation::Text macAddress;
    foundation::Number major;
    foundation::Number minor;
    foundation::Number type;
    foundation::Text deviceRelateId;

    OrgDeviceVo();

    // The row to store for this device: the texts as received; major, minor, type and the
    // session's user id as decimal texts of their integer values (0 when absent); the record's
    // number fields left absent.
    LumoBeaconDeviceRecord toIBeaconModel() const;
};
BOOST_DESCRIBE_STRUCT(OrgDeviceVo, (foundation::Object), (uuid, name, macAddress, major, minor, type, deviceRelateId))
