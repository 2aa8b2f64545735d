/*
 * Builds two kinds of table row, one constructor each: a school name with an optional hint, and a
 * province tip with an optional select button. Labels are measured and given fixed frames during
 * construction, and nothing here places them again afterwards. A tap on the select button travels
 * through selectButton to the cell's delegate, carrying the tip type the row was built with.
 */
#include "login/SchoolCell.h"

#include "login/SchoolInfo.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/AttributedString.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kGreyText = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kRowLineColor = graphics::Color::rgb(213, 213, 213);

double screenWidth() { return kit::Screen::main().size().width; }

} // namespace

SchoolCell::SchoolCell(const SchoolInfo& info, const kit::IndexPath& indexPath, bool isSearchResultCell)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    nameLabel_ = createSchoolNameLabelWithSchoolInfo(info);
    contentView()->addSubview(nameLabel_);
    // The hint belongs to section 0 of the plain list only; search results and later sections stop
    // here and leave hintLabel_ unset.
    if (isSearchResultCell || indexPath.section != 0)
        return;
    const kit::Rect name = nameLabel_->frame();
    const auto font = graphics::Font::system(15);
    const std::string hint = LumoLocalizedString::localized("(找不到我的大学可选择此大学)");
    // The hint gets what is left of the row after the name. On a 375-point screen with a name
    // ending at 95 it may be 265 wide, and starting at 105 it ends by 370. The lower bound of zero
    // covers a name that reaches the edge.
    hintLabel_ = UILabelResize::initResizeLabelWithText(hint, std::max(0.0, screenWidth() - name.maxX() - 15), font, false);
    hintLabel_->setTextColor(kGreyText);
    const kit::Size size = hintLabel_->frame().size;
    // Aligned by bottom edges, since the hint's 15-point font gives a lower label than the name's
    // 16-point one.
    hintLabel_->setFrame({name.maxX() + 10, name.maxY() - size.height, size.width, size.height});
    contentView()->addSubview(hintLabel_);
}

std::shared_ptr<kit::Label> SchoolCell::createSchoolNameLabelWithSchoolInfo(const SchoolInfo& info)
{
    auto label = UILabelResize::initResizeLabelWithText(info.orgName.str(), screenWidth() - 30, graphics::Font::system(16), false);
    label->setTextColor(kNameColor);
    const kit::Size size = label->frame().size;
    // Centres the label on y = 22 whatever its measured height: a 20-point label runs from 12 to
    // 32.
    label->setFrame({15, 22 - size.height / 2, size.width, size.height});
    return label;
}

SchoolCell::SchoolCell(unsigned long tipType, const std::string& content)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
    , tipType_(tipType)
{
    // Measured on the fresh cell, before the table lays it out.
    const kit::Rect area = contentView()->bounds();
    const std::string prefix = LumoLocalizedString::localized("当前省份:");
    graphics::TextAttributes own;
    own.font = graphics::Font::system(15);
    own.foregroundColor = kNameColor;
    graphics::TextAttributes grey;
    grey.font = graphics::Font::system(14);
    grey.foregroundColor = kGreyText;
    graphics::AttributedString text(prefix, grey);
    text.append(content, own);

    tipLabel_ = std::make_shared<kit::Label>();
    tipLabel_->setFont(graphics::Font::system(15));
    tipLabel_->setTextColor(kNameColor);
    tipLabel_->setBackgroundColor(graphics::Color::clear());
    tipLabel_->setTextAlignment(kit::TextAlignment::Left);
    tipLabel_->setAttributedText(text);
    // The wider inset keeps the text clear of the select button. In an area 320 wide the label
    // runs from 15 to 245 and the button starts at 320 - 9 - 56 = 255. While locating there is no
    // button, so the text may run to 305.
    const double inset = tipType == kTipLocating ? 30 : 90;
    tipLabel_->setFrame({15, 0, std::max(0.0, area.width() - inset), area.height()});
    contentView()->addSubview(tipLabel_);

    if (tipType == kTipLocated) {
        button_ = createButtonWithTitle(LumoLocalizedString::localized("选择"));
        button_->setFrame({area.width() - 9 - 56, (area.height() - 23) / 2, 56, 23});
        contentView()->addSubview(button_);
    }

    // Takes the screen's width, not the area's, so its length does not depend on the size of the
    // fresh cell.
    auto line = std::make_shared<kit::View>(kit::Rect{0, area.height() - 0.3, screenWidth(), 0.3});
    line->setBackgroundColor(kRowLineColor);
    contentView()->addSubview(line);
}

std::shared_ptr<kit::Button> SchoolCell::createButtonWithTitle(const std::string& title)
{
    const graphics::Color theme = LumoKitStyle::themeColor();
    auto button = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    button->setTitle(title, kit::ControlStates::Normal);
    button->setTitle(title, kit::ControlStates::Highlighted);
    // The two states swap the theme colour and white between background and title, so each
    // background must be changed together with its title colour.
    button->setBackgroundImage(UIImageFillColor::imageWithFillColor(graphics::Color::white()), kit::ControlStates::Normal);
    button->setBackgroundImage(UIImageFillColor::imageWithFillColor(theme), kit::ControlStates::Highlighted);
    button->setTitleColor(theme, kit::ControlStates::Normal);
    button->setTitleColor(graphics::Color::white(), kit::ControlStates::Highlighted);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(theme);
    button->layer().setCornerRadius(4);
    // Without clipping, the square background images would show past the rounded corners.
    button->setClipsToBounds(true);
    button->titleLabel()->setFont(graphics::Font::system(14));
    // The cell holds the button, so the action captures the cell without owning it; an owning
    // capture would keep both alive.
    button->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { selectButton(); }, this);
    return button;
}

void SchoolCell::selectButton()
{
    // With no delegate set, the tap does nothing.
    if (auto d = delegate())
        d->didSelectButtonPassTipType(tipType_);
}
