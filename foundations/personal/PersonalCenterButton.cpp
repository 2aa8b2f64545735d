/*
 * Stacks an icon and a title inside a button of a given size, placing the icon first because the
 * title's position is taken from the icon's bottom edge.
 */
#include "foundations/personal/PersonalCenterButton.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIViewFrame.h"

PersonalCenterButton::PersonalCenterButton(const std::string& title, const std::string& imageName, kit::Size size)
    : kit::Button(kit::Rect{{0, 0}, size})
{
    setBackgroundColor(graphics::Color::white());

    iconImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kIconSize, kIconSize});
    iconImageView_->setImage(LumoBundleImage::named(imageName));
    // With a height of 80 the icon's centre is at y 30 and its bottom at 39.5, so the title below
    // starts at 44.5.
    UIViewFrame::setPosition(*iconImageView_, {size.width / 2, size.height / 2 - 10}, {0.5, 0.5});
    addSubview(iconImageView_);

    nameLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 0, size.width, kNameHeight});
    nameLabel_->setText(title);
    nameLabel_->setFont(graphics::Font::system(15));
    nameLabel_->setTextColor(graphics::Color::white(0.4));
    nameLabel_->setTextAlignment(graphics::TextAlignment::Center);
    UIViewFrame::setPosition(*nameLabel_, {size.width / 2, UIViewFrame::bottom(*iconImageView_) + 5}, {0.5, 0});
    addSubview(nameLabel_);
}
