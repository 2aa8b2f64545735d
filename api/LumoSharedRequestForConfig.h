#pragma once

// The requests of the organisation's configuration: the first page (before sign-in) and the
// module configuration (after it).
#include "api/LumoSharedRequest.h"

class LumoSharedRequestForConfig : public LumoSharedRequest {
public:
    // The device type this client reports.
    static constexpr long long kDeviceType = 2;

    static Transfer GetFirstPageInfoWithAppCode(const foundation::Value& appCode, Success success, Failure failure);
    static Transfer GetAppServiceInfoWithServiceCode(
        const foundation::Value& serviceCode, Success success, Failure failure);
    static Transfer GetFirstPageConfigWithAppCode(const foundation::Value& appCode, Success success, Failure failure);
    static Transfer GetAppConfigWithServiceCode(const foundation::Value& serviceCode, Success success, Failure failure);
};
