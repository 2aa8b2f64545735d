#pragma once

// One Bluetooth beacon of the organisation as a row of the beacon-device table (all texts), with
// the numbers of its major, minor and type once read back.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"

struct LumoBeaconDeviceRecord : foundation::Object {
    LUMO_OBJECT(LumoBeaconDeviceRecord)
    foundation::Text userId;
    foundation::Text uuid;
    foundation::Text name;
    foundation::Text macAddress;
    foundation::Text major;
    foundation::Text minor;
    foundation::Text type;
    foundation::Text deviceRelateId;
    foundation::Number majorNew;
    foundation::Number minorNew;
    foundation::Number typeNew;

    // The eight texts from the keys USERID, UUID, NAME, MACADDRESS, MAJOR, MINOR, TYPE and
    // DEVICERELATEID; then the integer value of each present major, minor and type.
    static LumoBeaconDeviceRecord initWithDictionary(const foundation::Json& dictionary);

    // The organisation's device record of the beacon subsystem: uuid, name, macAddress and
    // deviceRelateId copied, major, minor and type from the numbers.
    template <class DeviceVo>
    DeviceVo toDeviceVo() const
    {
        DeviceVo device;
        device.uuid = uuid;
        device.name = name;
        device.macAddress = macAddress;
        device.deviceRelateId = deviceRelateId;
        device.major = majorNew;
        device.minor = minorNew;
        device.type = typeNew;
        return device;
    }
};
BOOST_DESCRIBE_STRUCT(LumoBeaconDeviceRecord, (foundation::Object),
    (userId, uuid, name, macAddress, major, minor, type, deviceRelateId, majorNew, minorNew, typeNew))
