/*
 * Builds a button with a count badge as a child label: the constructor places and styles the
 * label, hidden at first, and setting the text decides whether it shows.
 */
#include "media/pickers/LumoPhotoCountButton.h"

#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"

namespace {

constexpr graphics::Color kCountBadgeColor = graphics::Color::rgb(248, 132, 27);

} // namespace

std::shared_ptr<LumoPhotoCountButton> LumoPhotoCountButton::initWithSize(kit::Size size, const std::string& count)
{
    auto button = UIViewFrame::initWithSize<LumoPhotoCountButton>(size);
    button->label_->setText(count);
    button->label_->setHidden(count.empty());
    return button;
}

LumoPhotoCountButton::LumoPhotoCountButton(const kit::Rect& frame) : kit::Button(frame, Type::Custom)
{
    // On a button 40 wide, the 15-point badge spans x from 32.5 to 47.5 and y from -7 to 8.
    label_ = std::make_shared<kit::Label>(kit::Rect{0, 0, kBadgeSide, kBadgeSide});
    // Top centre of the badge on the button's top-right corner, 7 pt above it.
    UIViewFrame::setPosition(*label_, {UIViewFrame::width(*this), -7}, {0.5, 0});
    label_->setFont(graphics::Font::system(12));
    label_->setTextColor(graphics::Color::white());
    label_->setTextAlignment(kit::TextAlignment::Center);
    label_->setBackgroundColor(kCountBadgeColor);
    label_->layer().setCornerRadius(7);
    label_->setClipsToBounds(true);
    label_->setHidden(true);
    kit::View::addSubview(label_);
}

void LumoPhotoCountButton::setCountString(const std::string& count)
{
    label_->setText(count);
    // The text is compared as it stands: only exactly "0" counts as zero, so "00" would show.
    label_->setHidden(count.empty() || count == "0");
}
