// Text measuring and layout over any bytes as text (invalid UTF-8 included), in any size, width,
// height, line limit, line-break mode and alignment, with a few attribute runs over fuzzed
// ranges: the measurer, the layout and its hit testing, and the framesetter.
//
// Holds: sizes are finite and not negative; a line limit is kept; hit testing answers indexes
// inside the text.
#include "fuzz/FuzzSupport.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Framesetter.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasurer.h"

#include <cmath>

namespace {

bool isSize(graphics::Size size)
{
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width >= 0 && size.height >= 0;
}

graphics::Range rangeOf(fuzzsupport::Input& input, std::size_t length)
{
    const std::size_t location = length ? input.byte() % (length + 1) : 0;
    return {location, input.byte() % (length - location + 2)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input input(data, size);
    const double pointSize = 1 + input.byte() % 48;
    const auto font = input.flag() ? graphics::Font::boldSystem(pointSize) : graphics::Font::system(pointSize);
    const double width = input.byte() * 2.0;
    const double height = input.byte() * 2.0;
    const int maxLines = input.byte() % 6;
    const auto mode = static_cast<graphics::LineBreakMode>(input.choose(6));
    const auto alignment = static_cast<graphics::TextAlignment>(input.choose(5));
    const std::uint8_t attributeSeed = input.byte();
    const std::string text = input.rest();

    const auto measured = graphics::TextMeasurer::boundingSize(text, font, {width, height}, mode, maxLines);
    FUZZ_CHECK(isSize(measured));
    FUZZ_CHECK(std::isfinite(graphics::TextMeasurer::lineWidth(text, font)));
    if (width > 0)
        graphics::TextMeasurer::lineCount(text, font, width, mode);

    graphics::AttributedString string(text, {.font = font});
    fuzzsupport::Input ranges(&attributeSeed, 1);
    string.addAttributes({.font = graphics::Font::italicSystem(pointSize / 2 + 1), .kern = 1.5},
        rangeOf(ranges, string.length()));
    string.addAttributes({.paragraphStyle = graphics::ParagraphStyle{alignment, 2, mode, 1.5}},
        rangeOf(ranges, string.length()));

    graphics::TextLayoutOptions options;
    options.width = width;
    options.height = height;
    options.maxLines = maxLines;
    options.lineBreakMode = mode;
    options.alignment = alignment;
    const graphics::TextLayout layout(string, options);
    FUZZ_CHECK(isSize(layout.size()));
    if (maxLines > 0)
        FUZZ_CHECK(layout.lineCount() <= static_cast<std::size_t>(maxLines));
    for (std::size_t line = 0; line < layout.lineCount(); ++line)
        layout.lineRect(line);
    const graphics::Point point{width / 2, height / 3};
    if (const auto index = layout.characterIndexAt(point))
        FUZZ_CHECK(*index < string.length());
    FUZZ_CHECK(layout.closestIndexTo(point) <= string.length());
    layout.rectsForRange({0, string.length()});
    layout.isTruncated();

    const graphics::Framesetter framesetter(string);
    graphics::Range fit;
    const auto suggested = framesetter.suggestFrameSize({0, 0}, {width, height}, &fit);
    FUZZ_CHECK(isSize(suggested));
    framesetter.createFrame({0, 0}, {{0, 0}, suggested});
    return 0;
}
