/*
 * Converts colours to and from 24-bit values and hexadecimal text, clamping and rounding each
 * component to 0 to 255 so that none spills into its neighbour's bits.
 */
#include "platform/graphics/Color.h"
#include "platform/foundation/text/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace graphics {

namespace {

unsigned component(double v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

} // namespace

Color Color::fromHex(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    std::uint32_t value = 0;
    for (char c : text) {
        int d = foundation::hexDigitValue(c);
        if (d < 0)
            break;
        value = ((value << 4) | static_cast<std::uint32_t>(d)) & 0xFFFFFFF;
    }
    // Longer texts keep their last six digits: "1234567" reads as 0x234567, and the short "f80" as
    // 0x000f80.
    return fromRgbValue(value & 0xFFFFFF);
}

std::uint32_t Color::rgbValue() const { return component(red) << 16 | component(green) << 8 | component(blue); }

std::string Color::hexString() const
{
    char buffer[16];
    // The rounded alpha decides: 0.999 becomes 255 and is written without alpha digits.
    if (component(alpha) == 255)
        std::snprintf(buffer, sizeof buffer, "#%06x", rgbValue());
    else
        std::snprintf(buffer, sizeof buffer, "#%06x%02x", rgbValue(), component(alpha));
    return buffer;
}

} // namespace graphics
