/*
 * Picks the login tabs out of the current first page's entries. One pass keeps the first password
 * way and the first code way, looks up a class name for each, and appends to three lists in step.
 * When nothing was kept, a single untitled page is added so that callers always get at least one.
 */
#include "login/LumoLoginWays.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoLoginConfig.h"

#include <string_view>

namespace {

bool isPasswordWay(std::string_view code) { return code == "FUN_LOGIN_MNP" || code == "FUN_LOGIN_UNP"; }
bool isCodeWay(std::string_view code) { return code == "FUN_LOGIN_MNC" || code == "FUN_LOGIN_UNC"; }

} // namespace

LumoLoginWays LumoLoginWays::fromFirstPage()
{
    LumoLoginWays ways;
    const LumoEntranceConfig& registry = LumoConfig::sharedConfig().entranceConfig();
    bool passwordTaken = false;
    bool codeTaken = false;
    if (const auto firstPage = LumoConfig::sharedConfig().firstPageConfig()) {
        // For the codes FUN_LOGIN_MNC, FUN_LOGIN_UNP, FUN_LOGIN_MNP, the first two become pages in
        // that order and the third is dropped, because the password way is already taken.
        for (const auto& way : firstPage->loginConfigs) {
            if (!way)
                continue;
            const std::string& code = way->functionCode.str();
            if (isPasswordWay(code)) {
                if (passwordTaken)
                    continue;
                passwordTaken = true;
            } else if (isCodeWay(code)) {
                if (codeTaken)
                    continue;
                codeTaken = true;
            } else {
                continue;
            }
            const std::string className = registry.classNameByModuleCode(way->functionCode);
            ways.viewControllerConfigs.push_back(
                {{"Name", way->name.str()}, {"ClassName", className}, {"PageCode", kPageCode}});
            ways.segmentedItems.push_back(way->name.str());
            ways.viewControllers.push_back(className);
        }
    }
    // Also reached when there is no first page at all. No title is added, so segmentedItems is one
    // shorter than viewControllers here.
    if (ways.viewControllers.empty()) {
        const std::string className = registry.classNameByModuleCode(foundation::Text(""));
        ways.viewControllerConfigs.push_back({{"Name", ""}, {"ClassName", className}, {"PageCode", ""}});
        ways.viewControllers.push_back(className);
    }
    return ways;
}
