/*
 * Shows one point record as a row: name above date on the left, signed score on the right. The
 * constructor copies texts out of the record and keeps no reference to it, so later changes to the
 * record do not reach the cell.
 */
#include "points/LumoIntergralCell.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <cstdio>

std::string LumoIntergralCell::scoreText(float score)
{
    // Negative zero equals 0 but prints its own minus, which would give "+-0.0" in the second
    // format.
    if (score == 0)
        score = 0; // no "-0.0"
    char text[64];
    // Negative numbers bring their own sign: 5 gives "+5.0" and -2.5 gives "-2.5". Even the
    // largest float needs about 42 characters, so 64 are enough.
    std::snprintf(text, sizeof text, score < 0 ? "%.1f" : "+%.1f", double(score));
    return text;
}

LumoIntergralCell::LumoIntergralCell(const LumoIntergralAccountingItemInfo& info)
{
    const double width = kit::Screen::main().size().width;
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setFrame({0, 0, width, Height()});
    kit::View& content = *contentView();

    nameLabel_ = UILabelResize::initResizeLabelWithText(
        info.eventNameString.str(), width / 2, graphics::Font::system(16), false);
    nameLabel_->setTextColor(graphics::Color::white(0.2));
    UIViewFrame::setOrigin(*nameLabel_, {18, 14});
    content.addSubview(nameLabel_);

    dateLabel_ = UILabelResize::initResizeLabelWithText(
        info.lastestEventTimeString.str(), width / 2, graphics::Font::system(12), false);
    dateLabel_->setTextColor(graphics::Color::white(0.6));
    UIViewFrame::setPosition(*dateLabel_, {18, Height() - 14}, {0, 0.5});
    content.addSubview(dateLabel_);

    scoreLabel_ =
        UILabelResize::initResizeLabelWithText(scoreText(info.eventScore), 100, graphics::Font::system(16), false);
    scoreLabel_->setTextColor(kScoreColor);
    // Anchored by its right edge, so longer scores grow to the left and the 21-point margin stays.
    UIViewFrame::setPosition(*scoreLabel_, {width - 21, Height() / 2}, {1, 0.5});
    content.addSubview(scoreLabel_);
}
