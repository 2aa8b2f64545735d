#pragma once

// The login ways an organisation offers (its first page's loginConfigs, in server order) turned
// into at most two tab pages: the first password way ("FUN_LOGIN_MNP", "FUN_LOGIN_UNP") and the
// first code way ("FUN_LOGIN_MNC", "FUN_LOGIN_UNC"), in the order the server lists them; other
// codes are no tabs. Without any, one untitled page of the empty screen. Each page names the
// class the code-to-screen registry gives for its code.
#include "platform/foundation/values/Json.h"

#include <string>
#include <vector>

struct LumoLoginWays {
    static constexpr const char* kPageCode = "FUN_CONFIG_LOGINCONFIG";

    // {Name, ClassName, PageCode} per page.
    foundation::Json viewControllerConfigs = foundation::Json::array();
    // The tab titles (empty for the untitled page).
    std::vector<std::string> segmentedItems;
    // The page class names, in page order.
    std::vector<std::string> viewControllers;

    // From the current first page.
    static LumoLoginWays fromFirstPage();
};
