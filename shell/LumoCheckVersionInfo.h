#pragma once

// The service's answer to the version check. The service decides everything: hasNewVersion
// says whether there is an update and important how it is offered (updateType: 0 only on
// demand, 999 forced, any other value also automatically). Texts the answer lacks or sends as
// null read as "".
#include "platform/foundation/values/Json.h"

#include <string>

struct LumoCheckVersionInfo {
    static constexpr unsigned long long kOptional = 0;
    static constexpr unsigned long long kForced = 999;

    std::string desc;
    std::string versionName;
    std::string version;
    std::string downloadUrl;
    long long important = 0;
    bool hasNewVersion = false;
    unsigned long long updateType = kOptional;

    LumoCheckVersionInfo() = default;
    // From the decoded answer (description, versionName, version, downloadURL, important,
    // hasNewVersion).
    explicit LumoCheckVersionInfo(const foundation::Json& dictionary);
};
