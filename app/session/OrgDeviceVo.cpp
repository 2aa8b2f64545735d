/*
 * Turns a received beacon device into a cache row. Texts are copied as they are, numbers become
 * the decimal text of their integer value, and the owner is whoever the shared login result names
 * at the moment of the call, because the device itself carries no user.
 */
#include "app/session/OrgDeviceVo.h"

#include "app/session/LoginResultInfo.h"

#include "platform/foundation/text/Conversions.h"

namespace {

// Made by name before any code of this file ran.
const bool orgDeviceVoRegistered = (foundation::registerClasses<OrgDeviceVo>(), true);

foundation::Text integerText(const foundation::Number& number)
{
    return foundation::numberText(number.integerValue());
}

} // namespace

OrgDeviceVo::OrgDeviceVo() { (void)orgDeviceVoRegistered; }

LumoBeaconDeviceRecord OrgDeviceVo::toIBeaconModel() const
{
    LumoBeaconDeviceRecord record;
    record.userId = integerText(LoginResultInfo::sharedLoginResult()->userId);
    record.uuid = uuid;
    record.name = name;
    record.macAddress = macAddress;
    record.major = integerText(major);
    record.minor = integerText(minor);
    record.type = integerText(type);
    record.deviceRelateId = deviceRelateId;
    return record;
}
