/*
 * Asks the theme configuration on each call and keeps no copy.
 */
#include "ui/views/LumoKitStyle.h"

#include "app/config/LumoThemeConfig.h"

graphics::Color LumoKitStyle::themeColor()
{
    return LumoThemeConfig::currentThemeColor();
}
