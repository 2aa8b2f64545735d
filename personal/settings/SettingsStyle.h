#pragma once

// What the settings pages share: their colours and text size, and the local configurations
// they read (null without a local configuration).
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalSettingConfig.h"

#include "platform/graphics/Color.h"

#include <memory>

class SettingsStyle {
public:
    static constexpr graphics::Color kPageColor = graphics::Color::rgb(239, 239, 239);
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kDetailColor = graphics::Color::rgb(153, 153, 153);
    static constexpr double kTextSize = 15;

    static std::shared_ptr<LumoLocalCacheConfig> cacheConfig();
    static std::shared_ptr<LumoLocalSettingConfig> settingConfig();
    static bool isKestrum();
};
