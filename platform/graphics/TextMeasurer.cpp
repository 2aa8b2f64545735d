/*
 * Measures text by laying it out in full and reading the size or the number of lines off the
 * result, so a measurement follows the same rules as a drawn layout. Plain text is first given one
 * font over its whole length, and that font is also the base font of the request.
 */
#include "platform/graphics/TextMeasurer.h"

#include "platform/graphics/internal/LayoutEngine.h"

namespace graphics {

namespace {

std::shared_ptr<internal::LayoutData> measure(
    AttributedString string, Size constraint, LineBreakMode mode, int maxLines, Font baseFont = Font())
{
    internal::LayoutRequest request;
    request.baseFont = baseFont;
    request.width = constraint.width;
    request.height = constraint.height;
    request.maxLines = maxLines;
    request.lineBreakMode = mode;
    return internal::layoutText(std::make_shared<AttributedString>(std::move(string)), request);
}

AttributedString plain(std::string_view text, const Font& font)
{
    return AttributedString(text, TextAttributes{.font = font});
}

} // namespace

Size TextMeasurer::boundingSize(
    std::string_view text, const Font& font, Size constraint, LineBreakMode mode, int maxLines)
{
    if (text.empty())
        return {};
    // An empty text returns before this, so no line height is counted for it.
    return measure(plain(text, font), constraint, mode, maxLines, font)->size;
}

Size TextMeasurer::boundingSize(const AttributedString& text, Size constraint, LineBreakMode mode, int maxLines)
{
    if (text.isEmpty())
        return {};
    return measure(text, constraint, mode, maxLines)->size;
}

double TextMeasurer::lineWidth(std::string_view text, const Font& font)
{
    // The empty constraint is 0 x 0, which the layout engine takes as no limit, so nothing wraps.
    return measure(plain(text, font), {}, LineBreakMode::WordWrap, 0, font)->size.width;
}

std::size_t TextMeasurer::lineCount(std::string_view text, const Font& font, double width, LineBreakMode mode)
{
    return measure(plain(text, font), {width, 0}, mode, 0, font)->lines.size();
}

} // namespace graphics
