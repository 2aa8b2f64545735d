#pragma once

// The row of one stage in the class statistics: the stage's name (one line, cut at the tail)
// over two ring blocks, the elective completion centred at a quarter of the width and the
// compulsory completion at three quarters. Each ring shows the service's display text, or,
// when that is empty, the fraction as a whole percentage. Finished when made and as high as its
// content; a hairline along the bottom, flush right. Main thread only.
#include "training/CircleProgressView.h"
#include "training/LumoManageClassStudyStatisticsInfo.h"
#include "ui/views/LumoLineView.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

// A ring block: the ring over its caption, 150 points wide.
class LumoManageClassStudyStatisticsBlock : public kit::View {
public:
    using kit::View::View;
    std::shared_ptr<CircleProgressView> progressView;
    std::shared_ptr<kit::Label> captionLabel;
};

class LumoManageClassStudyStatisticsCell : public kit::TableViewCell {
public:
    static constexpr double kMargin = 15;
    static constexpr double kNameTop = 16;
    static constexpr double kBlocksGap = 24;
    static constexpr double kBottomGap = 26.5;
    static constexpr double kBlockWidth = 150;
    static constexpr double kRingSide = 70;
    static constexpr double kCaptionGap = 17;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kCaptionColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kElectiveColor = graphics::Color::rgb(1, 204, 130);
    static constexpr graphics::Color kCompulsoryColor = graphics::Color::rgb(255, 130, 0);
    static constexpr graphics::Color kTrackColor = graphics::Color::rgb(224, 229, 232);
    static constexpr graphics::Color kRingTextColor = graphics::Color::rgb(51, 51, 51);

    LumoManageClassStudyStatisticsCell();
    static std::shared_ptr<LumoManageClassStudyStatisticsCell> initWithStudyStatisticsInfo(
        std::shared_ptr<LumoManageClassStudyStatisticsInfo> info);

    // A ring block of the fraction with its display text. Mind the flag: as the service's own
    // clients use it, true gives the elective look (green, "选修课完成率") and false the
    // compulsory one (orange, "必修课完成率"); the cell passes true with the elective values.
    static std::shared_ptr<LumoManageClassStudyStatisticsBlock> progressViewWithPercent(
        double percent, const std::string& percentString, bool isCompulsory);
    // The ring's text: the display text, else the fraction times 100 cut to a whole number and
    // a percent sign (a fraction below 0 or not a number gives 0).
    static std::string percentText(double percent, const std::string& percentString);

    double height() const { return frame().height(); }
    const std::shared_ptr<LumoManageClassStudyStatisticsInfo>& studyInfo() const { return studyInfo_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<LumoManageClassStudyStatisticsBlock>& electiveView() const { return electiveView_; }
    const std::shared_ptr<LumoManageClassStudyStatisticsBlock>& compulsoryView() const { return compulsoryView_; }
    const std::shared_ptr<LumoLineView>& lineView() const { return lineView_; }

private:
    void layout();

    std::shared_ptr<LumoManageClassStudyStatisticsInfo> studyInfo_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<LumoManageClassStudyStatisticsBlock> electiveView_;
    std::shared_ptr<LumoManageClassStudyStatisticsBlock> compulsoryView_;
    std::shared_ptr<LumoLineView> lineView_;
};
