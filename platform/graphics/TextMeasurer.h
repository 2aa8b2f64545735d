#pragma once

// Text measurement: the size a text needs in a font within a width, and one-line widths.
// It measures with the pinned font and fractional metrics, so the numbers are the same on every
// machine, and it is safe to call from any thread.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <string_view>

namespace graphics {

class TextMeasurer {
public:
    // The bounding size of the text laid out within `constraint`: wrapped at its width (0 or
    // less, or infinite: no wrapping) by `mode` (a truncation mode or Clip wraps by words and
    // truncates the last line shown), lines that do not fit its height left out (0 or less, or
    // infinite: no limit), at most `maxLines` lines (0: no limit). The width is that of the
    // widest line, the height that of the lines; nothing is rounded. An empty text measures
    // 0 x 0, as on the phone (a text of only a line break is two lines high).
    static Size boundingSize(std::string_view text, const Font& font, Size constraint,
        LineBreakMode mode = LineBreakMode::WordWrap, int maxLines = 0);
    static Size boundingSize(
        const AttributedString& text, Size constraint, LineBreakMode mode = LineBreakMode::WordWrap, int maxLines = 0);
    // Width of the text on one line (line breaks in it still start new lines; the widest counts).
    static double lineWidth(std::string_view text, const Font& font);
    // Number of lines the text takes when wrapped at `width` by `mode`.
    static std::size_t lineCount(
        std::string_view text, const Font& font, double width, LineBreakMode mode = LineBreakMode::WordWrap);
};

} // namespace graphics
