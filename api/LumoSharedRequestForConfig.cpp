#include "api/LumoSharedRequestForConfig.h"

void LumoSharedRequestForConfig::GetFirstPageInfoWithAppCode(
    const foundation::Value& appCode, Success success, Failure failure)
{
    Params params;
    params.add("discriminationStr", appCode);
    networkManager().getDataWithPath("svcconf/firstPage/v2", params, std::move(success), std::move(failure));
}

void LumoSharedRequestForConfig::GetAppServiceInfoWithServiceCode(
    const foundation::Value& serviceCode, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId()).add("svcCode", serviceCode);
    networkManager().getDataWithPath("svcconf/appSvcConf", params, std::move(success), std::move(failure));
}

void LumoSharedRequestForConfig::GetFirstPageConfigWithAppCode(
    const foundation::Value& appCode, Success success, Failure failure)
{
    Params params;
    params.add("svcCode", appCode).add("deviceType", kDeviceType);
    networkManager().getDataWithPath("newSvcconf/firstPage", params, std::move(success), std::move(failure));
}

void LumoSharedRequestForConfig::GetAppConfigWithServiceCode(
    const foundation::Value& serviceCode, Success success, Failure failure)
{
    Params params;
    params.add("svcCode", serviceCode).add("orgId", organisationId());
    networkManager().getDataWithPath("newSvcconf/moduleConfig", params, std::move(success), std::move(failure));
}
