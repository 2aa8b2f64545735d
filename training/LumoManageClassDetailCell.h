#pragma once

// The row of one item of a class stage, as wide as the screen and 50 high: the round "必" badge
// of a compulsory item, the title (light grey once learned), the item's type tag at the right
// and a hairline from the title's left edge. Finished when made; no selection highlight. Main
// thread only.
#include "training/LumoManageClassDetailInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoManageClassDetailCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 50;
    static constexpr double kTitleLeft = 37;
    static constexpr double kTitleHeight = 15;
    static constexpr double kTitleFontSize = 14;
    static constexpr double kTagRightInset = 16;
    static constexpr double kTagGrowth = 4;
    static constexpr double kTitleGap = 10;
    static constexpr double kBadgeSize = 18;
    static constexpr double kBadgeRight = 32;
    static constexpr double kBadgeFontSize = 11;
    static constexpr int kLineTag = 999;
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kLearnedColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kBadgeColor = graphics::Color::rgb(255, 130, 0);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(238, 238, 238);
    static constexpr const char* kCompulsoryText = "必";

    LumoManageClassDetailCell();
    static std::shared_ptr<LumoManageClassDetailCell> initWithClassDetailInfo(
        std::shared_ptr<LumoManageClassDetailInfo> classDetailInfo);
    static double height() { return kHeight; }

    const std::shared_ptr<LumoManageClassDetailInfo>& classDetailInfo() const { return classDetailInfo_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& typeLabel() const { return typeLabel_; }
    // Only for a compulsory item.
    const std::shared_ptr<kit::Label>& compulsoryLabel() const { return compulsoryLabel_; }

private:
    std::shared_ptr<LumoManageClassDetailInfo> classDetailInfo_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> typeLabel_;
    std::shared_ptr<kit::Label> compulsoryLabel_;
};
