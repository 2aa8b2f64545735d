#pragma once

// What a theme cell's owner hears: a tap on a tile, with the tile's button and its topical.
#include <memory>

namespace kit {
class Button;
} // namespace kit

class LumoThemeInfo;

class LumoThemeCellDelegate {
public:
    virtual ~LumoThemeCellDelegate() = default;
    virtual void didClickThemeButton(kit::Button& button, const std::shared_ptr<LumoThemeInfo>& themeInfo) = 0;
};
