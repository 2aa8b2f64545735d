#pragma once

// The parts that the quoted-comment and reply rows share: the bordered white box, the grey name
// line with the relative time at its right end, and the comment text with its expressions.
#include "ui/richtext/LumoEmojiLabel.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string_view>

namespace comment {

inline constexpr graphics::Color kBorderColor = graphics::Color::rgb(208, 208, 208);
inline constexpr graphics::Color kNameColor = graphics::Color::rgb(153, 153, 153);
inline constexpr graphics::Color kTimeColor = graphics::Color::rgb(102, 102, 102);
inline constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
inline constexpr double kTextFontSize = 15;

// A label of the text and colour in the system font of the size.
std::shared_ptr<kit::Label> plainLabel(std::string_view text, double fontSize, graphics::Color color,
    graphics::TextAlignment alignment = graphics::TextAlignment::Left);

// An expression label of the width at the position showing the text; it takes the text's height.
std::shared_ptr<LumoEmojiLabel> emojiTextLabel(std::string_view text, kit::Point origin, double width,
    const graphics::Font& font);

struct QuotedRow {
    std::shared_ptr<kit::Label> nameLabel;
    double height = 0;
};

// Lays a box of the width out: a white background with a 0.5 border, the name in a label of the
// size at (10, 10), the time right-aligned ending 10 from the right on the name's centre line,
// and the text under the name; the view takes the height name + 20 + text + 10.
QuotedRow layOutQuotedRow(kit::View& view, std::string_view name, kit::Size nameSize,
    const foundation::Number& createTime, std::string_view text, double width);

} // namespace comment
