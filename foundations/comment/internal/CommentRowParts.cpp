/*
 * Builds the labels of a quoted comment row and stacks them from the top: the name with the time
 * beside it, then the text. The height the text label ends up with decides the height of the whole
 * box. The caller supplies the measured size of the name and gets back the name label and the
 * total height.
 */
#include "foundations/comment/internal/CommentRowParts.h"

#include "ui/data/LumoSandglass.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/Value.h"

namespace comment {

std::shared_ptr<kit::Label> plainLabel(std::string_view text, double fontSize, graphics::Color color,
    graphics::TextAlignment alignment)
{
    auto label = std::make_shared<kit::Label>();
    label->setText(std::string(text));
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setNumberOfLines(1);
    return label;
}

std::shared_ptr<LumoEmojiLabel> emojiTextLabel(std::string_view text, kit::Point origin, double width,
    const graphics::Font& font)
{
    // The label starts with no height and has its final one once the text is set, after the font;
    // layOutQuotedRow reads that height straight afterwards.
    auto label = std::make_shared<LumoEmojiLabel>(kit::Rect{origin.x, origin.y, width, 0});
    label->setFont(font);
    label->setTextColor(kTextColor);
    label->setEmojiText(text);
    return label;
}

QuotedRow layOutQuotedRow(kit::View& view, std::string_view name, kit::Size nameSize,
    const foundation::Number& createTime, std::string_view text, double width)
{
    static constexpr double kInset = 10;
    static constexpr double kSmallFont = 11;
    view.setBackgroundColor(graphics::Color::white());
    view.layer().setBorderWidth(0.5);
    view.layer().setBorderColor(kBorderColor);

    QuotedRow row;
    row.nameLabel = plainLabel(name, kSmallFont, kNameColor);
    row.nameLabel->setFrame({kInset, kInset, nameSize.width, nameSize.height});
    view.addSubview(row.nameLabel);

    auto timeLabel = plainLabel(LumoSandglass::passedTimeWithTimestamp(foundation::Value(createTime)), kSmallFont,
        kTimeColor, graphics::TextAlignment::Right);
    timeLabel->setFrame({0, 0, 100, 14});
    // The point {1, 0.5} is the middle of the label's right edge. In a 300 wide box it lands at x
    // = 290, so the 100 wide label spans 190 to 290. The name's frame must be set first, because
    // its centre gives the y.
    UIViewFrame::setPosition(*timeLabel, {width - kInset, row.nameLabel->center().y}, {1, 0.5});
    view.addSubview(timeLabel);

    auto textLabel = emojiTextLabel(text, {kInset, nameSize.height + 2 * kInset}, width - 2 * kInset,
        graphics::Font::system(kTextFontSize));
    view.addSubview(textLabel);
    // A name 14 high and a text 40 high give 14 + 20 + 40 + 10 = 84.
    row.height = nameSize.height + 2 * kInset + textLabel->frame().height() + kInset;
    view.setFrame({view.frame().x(), view.frame().y(), width, row.height});
    return row;
}

} // namespace comment
