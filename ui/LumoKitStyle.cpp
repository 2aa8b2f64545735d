/*
 * Passes on the theme configuration's current colour, asked for at each call.
 */
#include "ui/LumoKitStyle.h"

#include "app/LumoThemeConfig.h"

graphics::Color LumoKitStyle::themeColor()
{
    return LumoThemeConfig::currentThemeColor();
}
