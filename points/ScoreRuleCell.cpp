/*
 * Builds a rule row with the action's name and the rule's text both centred on the row height,
 * which is therefore worked out before either label is placed.
 */
#include "points/ScoreRuleCell.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <algorithm>

ScoreRuleCell::ScoreRuleCell(const ScoreRuleInfo& rule)
{
    const double width = kit::Screen::main().size().width;

    nameLabel_ =
        UILabelResize::initResizeLabelWithText(rule.operation.str(), width, graphics::Font::boldSystem(16), false);
    nameLabel_->setTextColor(LumoKitStyle::themeColor());
    UIViewFrame::setWidth(*nameLabel_, UIViewFrame::width(*nameLabel_) + 10);

    // The right margin equals kNameLeft: on a screen 320 wide the text gets 320 - 105 - 15 = 200.
    textLabel_ = UILabelResize::initResizeLabelWithText(
        rule.desc.str(), width - kTextLeft - kNameLeft, graphics::Font::system(15), true);
    textLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));

    // A text 54 high gives a row of 70; one 18 high gives 34, raised to 40.
    const double height = std::max(UIViewFrame::height(*textLabel_) + 16, kMinimumHeight);
    setFrame({0, 0, width, height});
    UIViewFrame::setPosition(*textLabel_, {kTextLeft, height / 2}, {0, 0.5});
    UIViewFrame::setPosition(*nameLabel_, {kNameLeft, height / 2}, {0, 0.5});
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(textLabel_);
}
