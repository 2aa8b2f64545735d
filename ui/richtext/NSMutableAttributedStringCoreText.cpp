/*
 * Turns plain numbers, colours and fonts into attributes of the string passed in, and keeps no
 * state between calls. The whole-string forms compute the full range and hand over to the range
 * forms, which do the checking and writing. A range that does not fit ends the call before the
 * string is touched. Alignment, line spacing and line-break mode are first built into one
 * paragraph style and then written together.
 */
#include "ui/richtext/NSMutableAttributedStringCoreText.h"

using graphics::AttributedString;
using graphics::AttributeKey;
using graphics::Range;

namespace {

Range whole(const AttributedString& string)
{
    // The length is read at the time of the call, so characters appended later are not covered and
    // need a call of their own.
    return {0, string.length()};
}

} // namespace

void NSMutableAttributedStringCoreText::addAttributeTextColor(
    AttributedString& string, std::optional<graphics::Color> color)
{
    addAttributeTextColor(string, color, whole(string));
}

void NSMutableAttributedStringCoreText::addAttributeTextColor(
    AttributedString& string, std::optional<graphics::Color> color, Range range)
{
    // Checked before the removal below, so a rejected call leaves the old colour in place instead
    // of stripping it.
    if (!color || !range.fitsIn(string.length()))
        return;
    string.removeAttribute(AttributeKey::ForegroundColor, range);
    string.addAttributes({.foregroundColor = *color}, range);
}

void NSMutableAttributedStringCoreText::addAttributeFont(AttributedString& string, const graphics::Font* font)
{
    addAttributeFont(string, font, whole(string));
}

void NSMutableAttributedStringCoreText::addAttributeFont(
    AttributedString& string, const graphics::Font* font, Range range)
{
    if (!font || !range.fitsIn(string.length()))
        return;
    string.removeAttribute(AttributeKey::Font, range);
    // Only the name and point size are read from the caller's font; the pointer itself is not
    // stored in the string.
    string.addAttributes({.font = graphics::Font::named(font->fontName(), font->pointSize())}, range);
}

void NSMutableAttributedStringCoreText::addAttributeCharacterSpacing(AttributedString& string, std::uint16_t spacing)
{
    addAttributeCharacterSpacing(string, spacing, whole(string));
}

void NSMutableAttributedStringCoreText::addAttributeCharacterSpacing(
    AttributedString& string, std::uint16_t spacing, Range range)
{
    if (!range.fitsIn(string.length()))
        return;
    string.removeAttribute(AttributeKey::Kern, range);
    // The kerning is the spacing itself: read as a signed byte, spacings above 127 would turn
    // into negative kerning that squeezes the characters together.
    string.addAttributes({.kern = static_cast<double>(spacing)}, range);
}

void NSMutableAttributedStringCoreText::addAttributeUnderlineStyle(
    AttributedString& string, std::int32_t style, std::int32_t modifier)
{
    addAttributeUnderlineStyle(string, style, modifier, whole(string));
}

void NSMutableAttributedStringCoreText::addAttributeUnderlineStyle(
    AttributedString& string, std::int32_t style, std::int32_t modifier, Range range)
{
    if (!range.fitsIn(string.length()))
        return;
    string.removeAttribute(AttributeKey::UnderlineColor, range);
    // A modifier counts only together with a style: style 1 with modifier 256 writes 257, style 0
    // with 256 writes nothing.
    if (style != 0)
        string.addAttributes({.underlineStyle = style | modifier}, range);
}

void NSMutableAttributedStringCoreText::addAttributeAlignmentStyle(
    AttributedString& string, std::uint8_t alignment, double lineSpaceStyle, std::uint8_t lineBreakStyle)
{
    addAttributeAlignmentStyle(string, alignment, lineSpaceStyle, lineBreakStyle, whole(string));
}

void NSMutableAttributedStringCoreText::addAttributeAlignmentStyle(AttributedString& string, std::uint8_t alignment,
    double lineSpaceStyle, std::uint8_t lineBreakStyle, Range range)
{
    if (!range.fitsIn(string.length()))
        return;
    // The paragraph style is a single value, so the old one goes as a whole. To change just the
    // alignment, a caller must pass the current spacing and line-break mode again, or they are
    // lost.
    string.removeAttribute(AttributeKey::ParagraphStyle, range);
    string.addAttributes({.paragraphStyle = paragraphStyle(alignment, lineSpaceStyle, lineBreakStyle)}, range);
}

graphics::TextAlignment NSMutableAttributedStringCoreText::textAlignment(std::uint8_t alignment)
{
    // Mapped case by case, so the numbers stored by callers do not depend on the values of the
    // graphics enum.
    switch (alignment) {
    case 1:
        return graphics::TextAlignment::Right;
    case 2:
        return graphics::TextAlignment::Center;
    case 3:
        return graphics::TextAlignment::Justified;
    case 4:
        return graphics::TextAlignment::Natural;
    default:
        return graphics::TextAlignment::Left;
    }
}

graphics::ParagraphStyle NSMutableAttributedStringCoreText::paragraphStyle(
    std::uint8_t alignment, double lineSpaceStyle, std::uint8_t lineBreakStyle)
{
    graphics::ParagraphStyle style;
    style.alignment = textAlignment(alignment);
    style.lineSpacing = lineSpaceStyle;
    // The bound is tested before the cast, so no number outside 0 to 5 becomes an enum value: 5
    // passes through, 6 falls back to word wrapping.
    style.lineBreakMode = lineBreakStyle <= 5 ? static_cast<graphics::LineBreakMode>(lineBreakStyle)
                                              : graphics::LineBreakMode::WordWrap;
    return style;
}
