/*
 * Fetches configuration by a code the caller supplies, using GET requests that differ in path and
 * keys. The two first-page requests send no user or organisation, so they need no session; the
 * other two add the organisation id.
 */
#include "api/LumoSharedRequestForConfig.h"

LumoSharedRequestForConfig::Transfer LumoSharedRequestForConfig::GetFirstPageInfoWithAppCode(
    const foundation::Value& appCode, Success success, Failure failure)
{
    Params params;
    // The app code goes under discriminationStr here but under svcCode in
    // GetFirstPageConfigWithAppCode, so switching paths means switching keys too.
    params.add("discriminationStr", appCode);
    return networkManager().getDataWithPath("svcconf/firstPage/v2", params, std::move(success), std::move(failure));
}

LumoSharedRequestForConfig::Transfer LumoSharedRequestForConfig::GetAppServiceInfoWithServiceCode(
    const foundation::Value& serviceCode, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId()).add("svcCode", serviceCode);
    return networkManager().getDataWithPath("svcconf/appSvcConf", params, std::move(success), std::move(failure));
}

LumoSharedRequestForConfig::Transfer LumoSharedRequestForConfig::GetFirstPageConfigWithAppCode(
    const foundation::Value& appCode, Success success, Failure failure)
{
    Params params;
    params.add("svcCode", appCode).add("deviceType", kDeviceType);
    return networkManager().getDataWithPath("newSvcconf/firstPage", params, std::move(success), std::move(failure));
}

LumoSharedRequestForConfig::Transfer LumoSharedRequestForConfig::GetAppConfigWithServiceCode(
    const foundation::Value& serviceCode, Success success, Failure failure)
{
    Params params;
    // Same two keys as GetAppServiceInfoWithServiceCode; the path alone picks the answer.
    params.add("svcCode", serviceCode).add("orgId", organisationId());
    return networkManager().getDataWithPath("newSvcconf/moduleConfig", params, std::move(success), std::move(failure));
}
