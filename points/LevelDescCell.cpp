/*
 * Builds the whole row in the constructor: it takes the width from the main screen, makes the four
 * subviews from the level's values and places them by fixed offsets from the left edge, the middle
 * and the right edge. The two static text functions supply the level and range texts and share one
 * rule for absent numbers.
 */
#include "points/LevelDescCell.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

namespace {

std::string levelDescNumberText(const foundation::Number& number)
{
    // A level with a minimum of 500 and no maximum therefore reads "500~0".
    return number.hasValue() ? number.stringValue() : "0";
}

} // namespace

std::string LevelDescCell::levelText(const LevelDescInfo& level)
{
    return "Lv." + levelDescNumberText(level.level);
}

std::string LevelDescCell::rangeText(const LevelDescInfo& level)
{
    return levelDescNumberText(level.levelMinScore) + "~" + levelDescNumberText(level.levelMaxScore);
}

LevelDescCell::LevelDescCell(const LevelDescInfo& level)
{
    const double width = kit::Screen::main().size().width;
    const double middle = kHeight / 2;
    setFrame({0, 0, width, kHeight});
    kit::View& content = *contentView();

    levelLabel_ = UILabelResize::initResizeLabelWithText(levelText(level), 100, graphics::Font::system(16), false);
    levelLabel_->setFont(graphics::Font::italicSystem(17));
    levelLabel_->setTextColor(LumoKitStyle::themeColor());
    // The label was created with the upright font at 16 but shows italic at 17, so it gets 10
    // points more width.
    UIViewFrame::setWidth(*levelLabel_, UIViewFrame::width(*levelLabel_) + 10);
    UIViewFrame::setPosition(*levelLabel_, {22, middle}, {0, 0.5});
    content.addSubview(levelLabel_);

    dotView_ = LumoLineView::initWithSize({4, 4});
    // A radius of half the 4-point side makes the square a round dot.
    dotView_->layer().setCornerRadius(2);
    // The dot starts 10 points left of the title: on a 320-point screen at 120, with the title at
    // 130.
    UIViewFrame::setPosition(*dotView_, {width / 2 - 30 - 10, middle}, {0, 0.5});
    content.addSubview(dotView_);

    titleLabel_ = UILabelResize::initResizeLabelWithText(level.levelName.str(), 200, graphics::Font::system(15), false);
    titleLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    UIViewFrame::setPosition(*titleLabel_, {width / 2 - 30, middle}, {0, 0.5});
    content.addSubview(titleLabel_);

    rangeLabel_ = UILabelResize::initResizeLabelWithText(rangeText(level), 200, graphics::Font::system(15), false);
    rangeLabel_->setTextAlignment(graphics::TextAlignment::Right);
    // The position sets where the label's box starts, 225 on a 320-point screen; the right
    // alignment acts only inside that box.
    UIViewFrame::setPosition(*rangeLabel_, {width - 95, middle}, {0, 0.5});
    content.addSubview(rangeLabel_);
}
