#pragma once

// The tabs of the main tab bar as data: one item per module of a module list, in the list's
// order, hidden modules included (the tab bar decides what shows). Each item takes the
// module's name as title, the registry's screen class for its code and the icon names of the
// fixed icon table; a code outside the table leaves both icon names absent.
//
// The icon table maps each module code to the names of its normal-state icon (shipped) and
// its selected-state icon (shipped as a mask, rendered in the theme colour into the theme
// folder by LumoThemeConfig).
#include "app/config/LumoTabBarItemConfig.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class LumoEntranceConfig;

class LumoTabBarConfig {
public:
    struct IconNames {
        std::string unSelectedImageName;
        std::string selectedImageName;
    };

    // In module order.
    std::vector<std::shared_ptr<LumoTabBarItemConfig>> tabBarItems;

    LumoTabBarConfig() = default;
    // With the registry of the configuration singleton.
    static std::shared_ptr<LumoTabBarConfig> initWithAppModuleConfigs(
        const std::vector<std::shared_ptr<LumoModuleConfig>>& moduleConfigs);
    static std::shared_ptr<LumoTabBarConfig> initWithAppModuleConfigs(
        const std::vector<std::shared_ptr<LumoModuleConfig>>& moduleConfigs, const LumoEntranceConfig& registry);

    // In table order.
    static const std::vector<std::pair<std::string, IconNames>>& tabBarIconConfig();
    // The entry of a module code; null when the table has none.
    static const IconNames* iconNamesForModuleCode(const foundation::Text& moduleCode);
};
