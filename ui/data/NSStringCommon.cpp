/*
 * Trims and measures texts; a text of spaces is empty for isEmpty but is still measured by
 * getSizeWithFont.
 */
#include "ui/data/NSStringCommon.h"

#include "platform/foundation/text/Strings.h"
#include "platform/graphics/TextMeasurer.h"

#include <algorithm>
#include <cmath>

std::string NSStringCommon::trimWhitespace(std::string_view text) { return foundation::trimWhitespaceAndNewlines(text); }

bool NSStringCommon::isEmpty(std::string_view text) { return trimWhitespace(text).empty(); }

kit::Size NSStringCommon::getSizeWithFont(std::string_view text, const graphics::Font& font, kit::Size constrainedToSize)
{
    if (text.empty())
        return {0, 0};
    // Lines from the line-fragment origin, the last line that fits truncated.
    const kit::Size measured = graphics::TextMeasurer::boundingSize(text, font, constrainedToSize,
        graphics::LineBreakMode::WordWrap);
    // Narrowing to float first drops tiny excesses: 20.00000001 becomes 20 and stays 20, where
    // rounding up the double would give 21.
    const double width = std::ceil(static_cast<float>(measured.width));
    const double height = std::ceil(static_cast<float>(measured.height));
    // Capping comes last, so 50.2 under a limit of 50.5 gives 50.5, not 51.
    return {std::min(constrainedToSize.width, width), std::min(constrainedToSize.height, height)};
}
