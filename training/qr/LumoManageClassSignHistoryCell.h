#pragma once

// The row of one sign-in of the history: the sign-in's name, "上课时间: " with the session's
// start, "签到时间: " with the sign-in time or "未签到", and at the right the state ("已签到" in
// green, "未签到" in grey) with, for a late sign-in, how late under it. Built whole for its
// record; its height follows the title's lines. Main thread only.
#include "training/qr/LumoManageClassSignHistoryInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoManageClassSignHistoryCell : public kit::TableViewCell {
public:
    static constexpr double kInset = 15;
    static constexpr double kGap = 10;
    static constexpr double kTitleFontSize = 16;
    static constexpr double kLineFontSize = 13;
    static constexpr double kStateFontSize = 16;
    static constexpr double kLateFontSize = 11;
    static constexpr double kStateWidth = 70;
    static constexpr double kLateGap = 3;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kSignedColor = graphics::Color::rgb(5, 181, 113);
    static constexpr const char* kStartPrefix = "上课时间: ";
    static constexpr const char* kSignPrefix = "签到时间: ";
    static constexpr const char* kSigned = "已签到";
    static constexpr const char* kNotSigned = "未签到";

    LumoManageClassSignHistoryCell();
    static std::shared_ptr<LumoManageClassSignHistoryCell> initWithSignHistoryInfo(
        std::shared_ptr<LumoManageClassSignHistoryInfo> info);

    double height() const { return height_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& startLabel() const { return startLabel_; }
    const std::shared_ptr<kit::Label>& signValueLabel() const { return signValueLabel_; }
    const std::shared_ptr<kit::Label>& stateLabel() const { return stateLabel_; }
    // Null unless signed late.
    const std::shared_ptr<kit::Label>& lateLabel() const { return lateLabel_; }

private:
    void layout(const LumoManageClassSignHistoryInfo& info);

    double height_ = 0;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> startLabel_;
    std::shared_ptr<kit::Label> signNameLabel_;
    std::shared_ptr<kit::Label> signValueLabel_;
    std::shared_ptr<kit::Label> stateLabel_;
    std::shared_ptr<kit::Label> lateLabel_;
};
