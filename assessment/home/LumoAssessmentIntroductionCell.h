#pragma once

// The details row of the assessment introduction: the title (wrapping), the participants, a
// hairline, the cover (only when the assessment has one) and the full description, each 15 points
// below the one before and 15 points in from both edges.
#include "assessment/records/LumoAssessmentHomeListInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
} // namespace kit
class LumoLineView;

class LumoAssessmentIntroductionCell : public kit::TableViewCell {
public:
    static constexpr double kGap = 15;
    static constexpr double kLineHeight = 0.3;
    static constexpr double kCoverRatio = 0.44;
    static constexpr double kTitleFontSize = 17;
    static constexpr double kCountFontSize = 10;
    static constexpr double kDescFontSize = 16;
    static constexpr graphics::Color kBackground = graphics::Color::rgb(251, 251, 251);

    LumoAssessmentIntroductionCell(kit::TableViewCellStyle style, std::string reuseIdentifier);
    static std::shared_ptr<LumoAssessmentIntroductionCell> initWithStyle(
        kit::TableViewCellStyle style, std::string reuseIdentifier);

    void setModel(const std::shared_ptr<LumoAssessmentHomeListInfo>& model);
    const std::shared_ptr<LumoAssessmentHomeListInfo>& model() const { return model_; }

    // The row height for the record. The title counts with all its lines, so a long title
    // never runs into the participants.
    static double getCellHeightWithModel(const std::shared_ptr<LumoAssessmentHomeListInfo>& model);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<LumoLineView>& lineView() const { return lineView_; }
    const std::shared_ptr<kit::ImageView>& coverView() const { return coverView_; }
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }

private:
    void setSubViewLayoutWithModel(const LumoAssessmentHomeListInfo& model);
    static double detailsHeight(const LumoAssessmentHomeListInfo& record);

    std::shared_ptr<LumoAssessmentHomeListInfo> model_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> countLabel_;
    std::shared_ptr<LumoLineView> lineView_;
    std::shared_ptr<kit::ImageView> coverView_;
    std::shared_ptr<kit::Label> descLabel_;
};
