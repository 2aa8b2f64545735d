#pragma once

// The row of one sign-in in the class statistics: its name (one line, cut at the tail), its
// period, the late count, then a bar for the signed and one for the unsigned members, each with
// its count. A bar shows its count's share of signed plus unsigned; with no member counted at
// all both bars are empty. Finished when made and as high as its content; a hairline along the
// bottom, flush right. Main thread only.
#include "training/LumoManageClassSignStatisticsInfo.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/LumoProgressView.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoManageClassSignStatisticsCell : public kit::TableViewCell {
public:
    static constexpr double kMargin = 15;
    static constexpr double kBarHeight = 8;
    static constexpr double kBarWidthShare = 0.6;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kSignedColor = graphics::Color::rgb(63, 153, 238);
    static constexpr graphics::Color kUnsignedColor = graphics::Color::rgb(255, 130, 0);
    static constexpr graphics::Color kTrackColor = graphics::Color::rgb(224, 229, 232);

    LumoManageClassSignStatisticsCell();
    static std::shared_ptr<LumoManageClassSignStatisticsCell> initWithSignStatisticsInfo(
        std::shared_ptr<LumoManageClassSignStatisticsInfo> info);

    // One row of a count: "已签：" or "未签：", the bar and "<count>人", as wide as the screen and
    // as high as its label. isSign picks the signed row, else the unsigned one.
    std::shared_ptr<kit::View> signViewWithSignInfo(const LumoManageClassSignStatisticsInfo& info, bool isSign) const;

    double height() const { return frame().height(); }
    const std::shared_ptr<LumoManageClassSignStatisticsInfo>& signInfo() const { return signInfo_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& lateLabel() const { return lateLabel_; }
    const std::shared_ptr<kit::View>& signView() const { return signView_; }
    const std::shared_ptr<kit::View>& unsignView() const { return unsignView_; }
    const std::shared_ptr<LumoLineView>& lineView() const { return lineView_; }

private:
    void layout();

    std::shared_ptr<LumoManageClassSignStatisticsInfo> signInfo_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> lateLabel_;
    std::shared_ptr<kit::View> signView_;
    std::shared_ptr<kit::View> unsignView_;
    std::shared_ptr<LumoLineView> lineView_;
};

// The parts of a count row, for those who read it.
class LumoManageClassSignStatisticsRow : public kit::View {
public:
    using kit::View::View;
    std::shared_ptr<kit::Label> titleLabel;
    std::shared_ptr<LumoProgressView> progressView;
    std::shared_ptr<kit::Label> valueLabel;
};
