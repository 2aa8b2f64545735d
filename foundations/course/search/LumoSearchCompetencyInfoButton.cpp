/*
 * Turns eight stored numbers into two fixed rectangles and returns these whenever the button is
 * asked where its image and title go. Each setter stores its number, rebuilds the rectangle it
 * belongs to and requests a new layout.
 */
#include "foundations/course/search/LumoSearchCompetencyInfoButton.h"

#include <utility>

LumoSearchCompetencyInfoButton::LumoSearchCompetencyInfoButton(
    const kit::Rect& frame, std::shared_ptr<LumoSearchCompetencyInfo> info)
    : kit::Button(frame)
    , comptencyInfo_(std::move(info))
{
    // The picture fills the image rectangle, whatever its own size.
    imageView()->setContentMode(kit::ContentMode::ScaleToFill);
    // Both rectangles are empty until built, so the default numbers take effect only through these
    // two calls.
    rebuildImageFrame();
    rebuildTitleFrame();
}

// The type argument is ignored in both factories; this one places the button at the origin, for a
// caller that sets the position later.
std::shared_ptr<LumoSearchCompetencyInfoButton> LumoSearchCompetencyInfoButton::buttonWithType(
    Type, kit::Size size, const std::shared_ptr<LumoSearchCompetencyInfo>& info)
{
    return std::make_shared<LumoSearchCompetencyInfoButton>(kit::Rect({0, 0}, size), info);
}

std::shared_ptr<LumoSearchCompetencyInfoButton> LumoSearchCompetencyInfoButton::buttonWithType(
    Type, const kit::Rect& frame, const std::shared_ptr<LumoSearchCompetencyInfo>& info)
{
    return std::make_shared<LumoSearchCompetencyInfoButton>(frame, info);
}

void LumoSearchCompetencyInfoButton::rebuildImageFrame()
{
    imageFrame_ = kit::Rect(imageX_, imageY_, imageWidth_, imageHeight_);
    // Without this request a changed rectangle would not show until something else caused a
    // layout.
    setNeedsLayout();
}

void LumoSearchCompetencyInfoButton::rebuildTitleFrame()
{
    titleLabelFrame_ = kit::Rect(titleX_, titleY_, titleWidth_, titleHeight_);
    setNeedsLayout();
}

// Each call rebuilds at once, so the setters can be called in any order and the rectangle always
// matches the stored numbers.
void LumoSearchCompetencyInfoButton::setImageX(double value) { imageX_ = value; rebuildImageFrame(); }
void LumoSearchCompetencyInfoButton::setImageY(double value) { imageY_ = value; rebuildImageFrame(); }
void LumoSearchCompetencyInfoButton::setImageWidth(double value) { imageWidth_ = value; rebuildImageFrame(); }
void LumoSearchCompetencyInfoButton::setImageHeight(double value) { imageHeight_ = value; rebuildImageFrame(); }
void LumoSearchCompetencyInfoButton::setTitleX(double value) { titleX_ = value; rebuildTitleFrame(); }
void LumoSearchCompetencyInfoButton::setTitleY(double value) { titleY_ = value; rebuildTitleFrame(); }
void LumoSearchCompetencyInfoButton::setTitleWidth(double value) { titleWidth_ = value; rebuildTitleFrame(); }
void LumoSearchCompetencyInfoButton::setTitleHeight(double value) { titleHeight_ = value; rebuildTitleFrame(); }

// The content rectangle is ignored, so resizing the button moves neither the icon nor the title.
kit::Rect LumoSearchCompetencyInfoButton::imageRectForContentRect(const kit::Rect&) const { return imageFrame_; }

kit::Rect LumoSearchCompetencyInfoButton::titleRectForContentRect(const kit::Rect&) const { return titleLabelFrame_; }
