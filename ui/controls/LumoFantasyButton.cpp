/*
 * Fixes the picture and title rectangles at construction and returns them to the button's layout
 * through the two overrides; only the setters change them. The hit animation is handed to
 * LumoHitAnimation.
 */
#include "ui/controls/LumoFantasyButton.h"

#include "ui/controls/LumoHitAnimation.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

double LumoFantasyButton::height()
{
    return graphics::Font::system(kTitleFontSize).pointSize() + 53;
}

// width() and height() are static and resolve to this class here, so a subclass with its own
// values must pass its size to the other constructor.
LumoFantasyButton::LumoFantasyButton() : LumoFantasyButton(kit::Size{width(), height()}) {}

LumoFantasyButton::LumoFantasyButton(kit::Size size) : kit::Button(kit::Rect{0, 0, size.width, size.height})
{
    titleLabel()->setFont(graphics::Font::system(kTitleFontSize));
    titleLabel()->setTextAlignment(kit::TextAlignment::Center);
    setTitleColor(graphics::Color::rgb(102, 102, 102), kit::ControlStates::Normal);
    setTitleColor(graphics::Color::rgb(153, 153, 153), kit::ControlStates::Highlighted);
    // At 48 x 65 the picture takes 0 to 48 and the title 53 to 65, which leaves a gap of 5.
    imageRect_ = {0, 0, size.width, size.width};
    titleLabelRect_ = {0, size.height - kTitleFontSize, size.width, kTitleFontSize};
}

void LumoFantasyButton::setImageRect(const kit::Rect& rect)
{
    imageRect_ = rect;
    setNeedsLayout();
}

void LumoFantasyButton::setTitleLabelRect(const kit::Rect& rect)
{
    titleLabelRect_ = rect;
    setNeedsLayout();
}

kit::Rect LumoFantasyButton::imageRectForContentRect(const kit::Rect&) const
{
    return imageRect_;
}

kit::Rect LumoFantasyButton::titleRectForContentRect(const kit::Rect&) const
{
    return titleLabelRect_;
}

void LumoFantasyButton::animationForHit()
{
    LumoHitAnimation::play(*imageView());
}
