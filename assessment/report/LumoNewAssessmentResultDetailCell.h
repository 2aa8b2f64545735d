#pragma once

// The detail row of an assessment report ("详细分析"): a card per model, a hairline and the
// "重新测评" button. Card taps and the button go to the delegate (the report screen).
#include "assessment/report/LumoNewAssessmentResultDetailView.h"
#include "assessment/records/LumoNewAssessmentResultInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

namespace kit {
class Button;
class Control;
} // namespace kit

class LumoNewAssessmentResultDetailCellDelegate {
public:
    virtual ~LumoNewAssessmentResultDetailCellDelegate() = default;
    virtual void didClickRecommendCourseWtihLevelItemId(const foundation::Value& levelItemId) = 0;
    virtual void didClickResetEvaluation() = 0;
};

class LumoNewAssessmentResultDetailCell : public kit::TableViewCell, public LumoNewAssessmentResultDetailViewDelegate {
public:
    static constexpr double kButtonHeight = 44;

    LumoNewAssessmentResultDetailCell();
    static std::shared_ptr<LumoNewAssessmentResultDetailCell> initResultInfo(
        const std::shared_ptr<LumoNewAssessmentResultInfo>& resultInfo);

    std::weak_ptr<LumoNewAssessmentResultDetailCellDelegate> delegate;

    // The retest button's target.
    void reEvaluation(kit::Control& sender);
    // A card's strip, forwarded to the delegate.
    void didClickRecommendCourseWtihLevelItemId(const foundation::Value& levelItemId) override;

    double cellHeight() const { return cellHeight_; }
    const std::vector<std::shared_ptr<LumoNewAssessmentResultDetailView>>& cards() const { return cards_; }
    const std::shared_ptr<kit::Button>& resetButton() const { return resetButton_; }

private:
    void build(const std::shared_ptr<LumoNewAssessmentResultInfo>& resultInfo);

    std::vector<std::shared_ptr<LumoNewAssessmentResultDetailView>> cards_;
    std::shared_ptr<kit::Button> resetButton_;
    double cellHeight_ = 0;
};
