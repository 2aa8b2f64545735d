#pragma once

// The attribute toolbox of rich text: writes the layout engine's attributes (text colour, font,
// kerning, underline, paragraph style) into an attributed string, over a range or over the whole
// string. Each operation first removes its attribute over the range and then writes the new
// value; a range that does not lie inside the string changes nothing.
//
// Alignments here use the layout engine's numbering (0 left, 1 right, 2 centre, 3 justified,
// 4 natural), as the rich-text container stores them; line-break modes the usual one (0 word
// wrapping, 1 character wrapping, 2 clipping, 3/4/5 truncation at head/tail/middle).
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <cstdint>
#include <optional>

class NSMutableAttributedStringCoreText {
public:
    // The text colour; nothing happens for an absent colour.
    static void addAttributeTextColor(graphics::AttributedString& string, std::optional<graphics::Color> color);
    static void addAttributeTextColor(
        graphics::AttributedString& string, std::optional<graphics::Color> color, graphics::Range range);
    // The font (made again from its name and point size); nothing happens for an absent font.
    static void addAttributeFont(graphics::AttributedString& string, const graphics::Font* font);
    static void addAttributeFont(graphics::AttributedString& string, const graphics::Font* font, graphics::Range range);
    // The kerning, in points, of a character spacing.
    static void addAttributeCharacterSpacing(graphics::AttributedString& string, std::uint16_t spacing);
    static void addAttributeCharacterSpacing(
        graphics::AttributedString& string, std::uint16_t spacing, graphics::Range range);
    // Drops the underline colour and, when `style` is not 0, writes the style or-ed with the
    // modifier.
    static void addAttributeUnderlineStyle(graphics::AttributedString& string, std::int32_t style, std::int32_t modifier);
    static void addAttributeUnderlineStyle(
        graphics::AttributedString& string, std::int32_t style, std::int32_t modifier, graphics::Range range);
    // A paragraph style of alignment, line spacing and line-break mode, replacing any other.
    static void addAttributeAlignmentStyle(graphics::AttributedString& string, std::uint8_t alignment,
        double lineSpaceStyle, std::uint8_t lineBreakStyle);
    static void addAttributeAlignmentStyle(graphics::AttributedString& string, std::uint8_t alignment,
        double lineSpaceStyle, std::uint8_t lineBreakStyle, graphics::Range range);

    // The layout engine's alignment number as a graphics alignment (left for unknown numbers).
    static graphics::TextAlignment textAlignment(std::uint8_t alignment);
    // The paragraph style the alignment style operations write.
    static graphics::ParagraphStyle paragraphStyle(std::uint8_t alignment, double lineSpaceStyle, std::uint8_t lineBreakStyle);
};
