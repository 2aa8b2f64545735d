#include "api/LumoSharedRequestForBeacon.h"

#include <memory>

// Every path here is fixed; nothing is ever placed into an address.

LumoSharedRequestForBeacon::Transfer LumoSharedRequestForBeacon::GetBuleToothConfigForSuccess(
    Success success, Failure failure)
{
    // The silent guard: before sign-in or before the organisation is known nothing happens at
    // all, not even failure. Callers that retry on failure rely on hearing nothing here, so this
    // must not become failWithMissingArgument.
    const auto userId = sessionUserId();
    const auto orgId = organisationId();
    if (userId.isNothing() || orgId.isNothing())
        return std::make_shared<LumoTransfer>();
    Params params;
    params.add("userId", userId).add("orgId", orgId);
    return networkManager().getDataWithPath("orgConfig/query", params, std::move(success), std::move(failure));
}

LumoSharedRequestForBeacon::Transfer LumoSharedRequestForBeacon::GetBuleToothSignInListForDeviceUniqueId(
    const foundation::Value& deviceUniqueId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("deviceUniqueId", deviceUniqueId);
    return networkManager().getDataWithPath("classes/sign/list", params, std::move(success), std::move(failure));
}

LumoSharedRequestForBeacon::Transfer LumoSharedRequestForBeacon::GetSignInTrainingClassBySignDefineId(
    const foundation::Value& signDefineId, const foundation::Value& classId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("signDefineId", signDefineId).add("classId", classId);
    return networkManager().getDataWithPath("classes/signByUser", params, std::move(success), std::move(failure));
}

LumoSharedRequestForBeacon::Transfer LumoSharedRequestForBeacon::GetIgnoreByDeviceUniqueId(
    const foundation::Value& deviceUniqueId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("deviceUniqueId", deviceUniqueId);
    return networkManager().getDataWithPath(
        "classes/sign/ignoreByUser", params, std::move(success), std::move(failure));
}
