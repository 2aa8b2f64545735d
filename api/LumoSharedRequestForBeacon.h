#pragma once

// The requests of the beacon sign-in to training classes: the organisation's beacon
// configuration, the sign-ins offered for a beacon device, signing in to a class and ignoring a
// device. Like every request class it has no state, sends one request per operation and hands
// the answer on unread; absent values are left out. No value goes into an address.
#include "api/LumoSharedRequest.h"

class LumoSharedRequestForBeacon : public LumoSharedRequest {
public:
    // Only for a signed-in user of a known organisation. Without either it stays silent: it sends
    // nothing and calls neither callback, and the transfer it returns never goes out.
    static Transfer GetBuleToothConfigForSuccess(Success success, Failure failure);
    static Transfer GetBuleToothSignInListForDeviceUniqueId(
        const foundation::Value& deviceUniqueId, Success success, Failure failure);
    // Sends no organisation id.
    static Transfer GetSignInTrainingClassBySignDefineId(
        const foundation::Value& signDefineId, const foundation::Value& classId, Success success, Failure failure);
    static Transfer GetIgnoreByDeviceUniqueId(
        const foundation::Value& deviceUniqueId, Success success, Failure failure);
};
