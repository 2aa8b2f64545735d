#pragma once

// One Bluetooth beacon of the organisation as a row of the beacon-device table (all texts), with
// the numbers of its major, minor and type once read back.
#include "platform/foundation/Json.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>

struct LumoBeaconDeviceRecord {
    std::optional<std::string> userId;
    std::optional<std::string> uuid;
    std::optional<std::string> name;
    std::optional<std::string> macAddress;
    std::optional<std::string> major;
    std::optional<std::string> minor;
    std::optional<std::string> type;
    std::optional<std::string> deviceRelateId;
    std::optional<std::int64_t> majorNew;
    std::optional<std::int64_t> minorNew;
    std::optional<std::int64_t> typeNew;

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
BOOST_DESCRIBE_STRUCT(LumoBeaconDeviceRecord, (), (userId, uuid, name, macAddress, major, minor, type, deviceRelateId, majorNew, minorNew, typeNew))
