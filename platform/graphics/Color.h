#pragma once

// An RGB colour with alpha, each component from 0 to 1 (device RGB, not premultiplied).
// Colours are plain values: equal components make equal colours.
#include <cstdint>
#include <string>
#include <string_view>

namespace graphics {

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // Components given from 0 to 255, as the system writes them; alpha from 0 to 1.
    static constexpr Color rgb(double r, double g, double b, double a = 1) { return {r / 255, g / 255, b / 255, a}; }
    // A grey of the given white level (0 to 1).
    static constexpr Color white(double level, double a = 1) { return {level, level, level, a}; }
    // 0xRRGGBB.
    static constexpr Color fromRgbValue(std::uint32_t v, double a = 1)
    {
        return rgb((v >> 16) & 255, (v >> 8) & 255, v & 255, a);
    }
    // A theme colour text: an optional "#", an optional "0x" or "0X", then hexadecimal digits up
    // to the first other character, read as 0xRRGGBB (bits above 24 are ignored). A text with no
    // digits reads as 0, black. "#158be0", "0x158be0" and "158be0" are all (21, 139, 224).
    static Color fromHex(std::string_view text);

    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color gray() { return white(0.5); }
    static constexpr Color lightGray() { return white(2.0 / 3.0); }
    static constexpr Color darkGray() { return white(1.0 / 3.0); }

    constexpr Color withAlpha(double a) const { return {red, green, blue, a}; }
    // 0xRRGGBB of the rounded components (alpha left out).
    std::uint32_t rgbValue() const;
    // "#rrggbb" or, when alpha is below 1, "#rrggbbaa".
    std::string hexString() const;

    constexpr bool operator==(const Color&) const = default;
};

} // namespace graphics
