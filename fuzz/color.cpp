// Colour texts as the service sends them (a theme's themeValue) and as the code writes them:
// the graphics reader of hexadecimal colours and the theme's stricter check.
//
// Holds: components lie in 0..1 and the colour is opaque; a colour's own text and its RGB value
// read back to the same colour.
#include "fuzz/FuzzSupport.h"

#include "app/config/LumoThemeConfig.h"

#include "platform/graphics/Color.h"

#include <string_view>

namespace {

bool isUnit(double component) { return component >= 0 && component <= 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto color = graphics::Color::fromHex(text);
    FUZZ_CHECK(isUnit(color.red) && isUnit(color.green) && isUnit(color.blue) && color.alpha == 1);
    FUZZ_CHECK(graphics::Color::fromHex(color.hexString()) == color);
    FUZZ_CHECK(graphics::Color::fromRgbValue(color.rgbValue()) == color);

    if (const auto theme = LumoThemeConfig::colorFromThemeValue(text))
        FUZZ_CHECK(isUnit(theme->red) && isUnit(theme->green) && isUnit(theme->blue) && theme->alpha == 1);
    return 0;
}
