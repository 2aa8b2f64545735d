/*
 * Declares a button whose icon and title positions are set number by number instead of following
 * from its size, and which carries its competency along so that a tap handler can read it back.
 */
#pragma once

// The icon-and-title button of one child competency. It lays its icon into `imageFrame` and its
// title into `titleLabelFrame` whatever its size; both rectangles are built from eight numbers
// (icon 7, 8, 23 x 23; title 40, 8, 0 x 23 at first), and setting any of them rebuilds its
// rectangle.
#include "foundations/course/records/LumoSearchCompetencyInfo.h"

#include "platform/kit/Button.h"

#include <memory>

// The numbers are the source and the rectangles are derived from them; a method that changes a
// number must also rebuild its rectangle, or the layout keeps the old one.
class LumoSearchCompetencyInfoButton : public kit::Button {
public:
    LumoSearchCompetencyInfoButton(const kit::Rect& frame, std::shared_ptr<LumoSearchCompetencyInfo> info);

    static std::shared_ptr<LumoSearchCompetencyInfoButton> buttonWithType(
        Type type, kit::Size size, const std::shared_ptr<LumoSearchCompetencyInfo>& info);
    static std::shared_ptr<LumoSearchCompetencyInfoButton> buttonWithType(
        Type type, const kit::Rect& frame, const std::shared_ptr<LumoSearchCompetencyInfo>& info);

    const std::shared_ptr<LumoSearchCompetencyInfo>& comptencyInfo() const { return comptencyInfo_; }
    const kit::Rect& imageFrame() const { return imageFrame_; }
    const kit::Rect& titleLabelFrame() const { return titleLabelFrame_; }

    double imageX() const { return imageX_; }
    double imageY() const { return imageY_; }
    double imageWidth() const { return imageWidth_; }
    double imageHeight() const { return imageHeight_; }
    double titleX() const { return titleX_; }
    double titleY() const { return titleY_; }
    double titleWidth() const { return titleWidth_; }
    double titleHeight() const { return titleHeight_; }
    // The icon setters affect only imageFrame and the title setters only titleLabelFrame: widening
    // the icon does not push the title aside.
    void setImageX(double value);
    void setImageY(double value);
    void setImageWidth(double value);
    void setImageHeight(double value);
    void setTitleX(double value);
    void setTitleY(double value);
    void setTitleWidth(double value);
    void setTitleHeight(double value);

    // These overrides are where the stored rectangles reach the layout of kit::Button.
    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;

private:
    void rebuildImageFrame();
    void rebuildTitleFrame();

    std::shared_ptr<LumoSearchCompetencyInfo> comptencyInfo_;
    double imageX_ = 7;
    double imageY_ = 8;
    double imageWidth_ = 23;
    double imageHeight_ = 23;
    // The icon ends at 7 + 23 = 30, which leaves a gap of 10 before the title.
    double titleX_ = 40;
    double titleY_ = 8;
    // With a width of 0 the title has no room, so the owner has to call setTitleWidth.
    double titleWidth_ = 0;
    double titleHeight_ = 23;
    kit::Rect imageFrame_;
    kit::Rect titleLabelFrame_;
};
