/*
 * Builds a button from an icon and a name, and lets setters add a badge and a second text later.
 * Each setter discards the view it made before and builds a new one, so repeated calls don't pile
 * up views. The badge is a child of the icon, while the second text sits beside the name and
 * shifts it.
 */
#include "training/LumoManageClassWidgetButton.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

// Sets the size alone. The icon and name are made by initWithName, and the setters rely on them,
// so buttons should come from there.
LumoManageClassWidgetButton::LumoManageClassWidgetButton()
    : kit::Button(kit::Rect{0, 0, kSize.width, kSize.height}, kit::Button::Type::Custom)
{
}

std::shared_ptr<LumoManageClassWidgetButton> LumoManageClassWidgetButton::initWithName(
    std::string_view name, std::string_view imageName)
{
    auto button = std::make_shared<LumoManageClassWidgetButton>();
    const double middle = kSize.width / 2;

    button->iconImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{middle - kIconSize.width / 2, kIconTop, kIconSize.width, kIconSize.height});
    button->iconImageView_->setImage(LumoBundleImage::named(imageName));
    button->addSubview(button->iconImageView_);

    button->nameLabel_
        = UILabelResize::initResizeLabelWithText(name, kSize.width, graphics::Font::system(kFontSize), false);
    button->nameLabel_->setTextColor(kNameColor);
    // The icon ends at 18 + 43 = 61, so the name's top centre lands at (50, 68.5).
    UIViewFrame::setPosition(*button->nameLabel_,
        {middle, UIViewFrame::bottom(*button->iconImageView_) + kNameGap}, {0.5, 0});
    button->addSubview(button->nameLabel_);
    return button;
}

void LumoManageClassWidgetButton::setTipsNumber(const foundation::Number& tipsNumber)
{
    tipsNumber_ = tipsNumber;
    // The old badge goes before the count is tested, so a count of 0 leaves none behind.
    if (tipsNumberImageView_) {
        tipsNumberImageView_->removeFromSuperview();
        tipsNumberImageView_.reset();
    }
    if (tipsNumber.integerValue() <= 0)
        return;
    tipsNumberImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kBadgeSize.width, kBadgeSize.height});
    tipsNumberImageView_->setImage(LumoBundleImage::named(kBadgeImageName));
    // In the icon's coordinates the badge is centred at x = 45, two points past the right edge,
    // and spans 38.5 to 51.5.
    UIViewFrame::setPosition(*tipsNumberImageView_, {kIconSize.width + 2, 0}, {0.5, 0});

    // The label is wider than the badge, so x is (13 - 33) / 2 = -10; longer numbers can run past
    // the badge on both sides and stay centred.
    auto number = std::make_shared<kit::Label>(kit::Rect{(kBadgeSize.width - kBadgeLabelSize.width) / 2,
        (kBadgeSize.height - kBadgeLabelSize.height) / 2, kBadgeLabelSize.width, kBadgeLabelSize.height});
    number->setFont(graphics::Font::system(kBadgeFontSize));
    number->setTextColor(graphics::Color::white());
    number->setTextAlignment(kit::TextAlignment::Center);
    number->setText(std::to_string(tipsNumber.integerValue()));
    tipsNumberImageView_->addSubview(number);

    // The badge hangs over the icon's corner.
    iconImageView_->setClipsToBounds(false);
    iconImageView_->addSubview(tipsNumberImageView_);
}

void LumoManageClassWidgetButton::setAdditionName(std::string_view additionName)
{
    additionName_ = std::string(additionName);
    if (additionNameLabel_) {
        additionNameLabel_->removeFromSuperview();
        additionNameLabel_.reset();
    }
    additionNameLabel_ = UILabelResize::initResizeLabelWithText(
        additionName, kit::Screen::main().size().width, graphics::Font::system(kFontSize), false);
    additionNameLabel_->setTextColor(kAdditionColor);

    const double middle = kSize.width / 2;
    const double width = UIViewFrame::width(*nameLabel_) + UIViewFrame::width(*additionNameLabel_);
    // Computed from the button's middle, not the name's current place, so repeated calls don't
    // drift. With a name 24 wide and a second text 36 wide, the name starts at 20 and the second
    // text fills 44 to 80, with their bottoms level.
    UIViewFrame::setX(*nameLabel_, middle - width / 2);
    UIViewFrame::setPosition(*additionNameLabel_, {middle + width / 2, UIViewFrame::bottom(*nameLabel_)}, {1, 1});
    addSubview(additionNameLabel_);
}

// Shares the second text with setAdditionName, so whichever is called last is shown.
void LumoManageClassWidgetButton::setIsSigned(bool isSigned)
{
    isSigned_ = isSigned;
    setAdditionName(isSigned ? kSignedName : kUnsignedName);
}
