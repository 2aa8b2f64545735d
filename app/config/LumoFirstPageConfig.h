#pragma once

// What the service tells a client about one organisation before anybody signs in, built from
// the result object of the first-page answer: the service code and organisation, the images of
// the login, guide and recommend pages, the login and registration ways, the theme and a few
// switches. Built once per answer (or archived answer) and not changed afterwards. Building
// never fails: missing keys leave fields absent and flags NO, nulls become "" and 0, and the
// nested records are made even from nothing. Building also builds the theme, which rebuilds
// the theme folder.
#include "app/config/LumoImageUrlConfig.h"
#include "app/config/LumoLoginConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/config/LumoRegistConfig.h"
#include "app/config/LumoThemeConfig.h"

#include <memory>
#include <string_view>
#include <vector>

class LumoFirstPageConfig : public foundation::Object {
    LUMO_OBJECT(LumoFirstPageConfig)
public:
    foundation::Text serviceCode;
    std::shared_ptr<LumoOrgConfig> orgConfig;
    foundation::Text loginLogoUrl;
    std::shared_ptr<LumoImageUrlConfig> launchPageImageUrlConfig;
    std::shared_ptr<LumoImageUrlConfig> loginBackgroundImageUrlConfig;
    std::shared_ptr<LumoImageUrlConfig> introducePageImageUrlConfig;
    std::shared_ptr<LumoImageUrlConfig> recommendPageImageUrlConfig;
    std::vector<std::shared_ptr<LumoLoginConfig>> loginConfigs;
    std::vector<std::shared_ptr<LumoRegistConfig>> registConfigs;
    std::shared_ptr<LumoThemeConfig> themeConfig;
    // The automatic version check runs only when YES.
    bool checkVersion = false;
    bool searchBlueToothDeviceFlag = false;
    // The adventure level's question cell pre-selects an answer when YES.
    bool isTest = false;

    // An empty configuration; touches no files.
    LumoFirstPageConfig() = default;
    // From the answer's result object (may be absent).
    explicit LumoFirstPageConfig(const foundation::Json& result);

    // YES exactly for "Y".
    static bool isCanOpenBlueToothForFlay(std::string_view flag) { return flag == "Y"; }
};
BOOST_DESCRIBE_STRUCT(LumoFirstPageConfig, (foundation::Object),
    (serviceCode, orgConfig, loginLogoUrl, launchPageImageUrlConfig, loginBackgroundImageUrlConfig,
        introducePageImageUrlConfig, recommendPageImageUrlConfig, loginConfigs, registConfigs, themeConfig,
        checkVersion, searchBlueToothDeviceFlag, isTest))
