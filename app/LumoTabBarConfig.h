#pragma once

// The tab bar's fixed icon table: each module code with the names of its normal-state icon
// (shipped) and its selected-state icon (shipped as a mask, rendered in the theme colour into
// the theme folder by LumoThemeConfig).
#include <string>
#include <utility>
#include <vector>

class LumoTabBarConfig {
public:
    struct IconNames {
        std::string unSelectedImageName;
        std::string selectedImageName;
    };

    // In table order.
    static const std::vector<std::pair<std::string, IconNames>>& tabBarIconConfig();
};
