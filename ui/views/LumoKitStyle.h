#pragma once

// The shared look of every screen: backgrounds and gaps, hairlines, title and secondary text,
// and the theme colour that marks accents (bars, selected titles, underlines, confirmation
// buttons). Views read the theme colour when they are made.
#include "platform/graphics/Color.h"

class LumoKitStyle {
public:
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(238, 238, 238);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);
    static constexpr double kLineThickness = 0.5;
    static constexpr graphics::Color kTitleTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kSecondaryTextColor = graphics::Color::rgb(153, 153, 153);

    // The first page's theme colour when the server gave one, else the local default.
    static graphics::Color themeColor();
};
