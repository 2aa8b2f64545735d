#pragma once

// The summary row of an assessment report. Kind 1: a greeting with the level reached, the level
// row, the total score bar with the score inside it and the sentence comparing the score with
// the average. Other kinds: a title bar with the score and the level description. The row is
// laid out completely when made, as wide as the screen, white and not selectable.
#include "assessment/records/LumoNewAssessmentResultInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>

namespace kit {
class Label;
} // namespace kit
class LumoNewAssessmentLevelView;
class LumoProgressView;

class LumoNewAssessmentResultCell : public kit::TableViewCell {
public:
    LumoNewAssessmentResultCell();
    static std::shared_ptr<LumoNewAssessmentResultCell> initWithResultInfo(
        const std::shared_ptr<LumoNewAssessmentResultInfo>& resultInfo);

    // The bar's progress for a score and a full mark, before the bar clamps it: a full mark of 0
    // counts as full for a score of 0 or more and as empty for a negative one.
    static double progressOf(double score, double fullMark);

    double cellHeight() const { return cellHeight_; }
    // Kind 1 (null otherwise; the greeting also without a level description).
    const std::shared_ptr<kit::Label>& greetingLabel() const { return greetingLabel_; }
    const std::shared_ptr<LumoNewAssessmentLevelView>& levelView() const { return levelView_; }
    const std::shared_ptr<LumoProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<kit::Label>& averageLabel() const { return averageLabel_; }
    // Other kinds (the description is null without a level description).
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& levelDescLabel() const { return levelDescLabel_; }

private:
    void layOutLevels(const LumoNewAssessmentResultInfo& info);
    void layOutScore(const LumoNewAssessmentResultInfo& info);

    std::shared_ptr<kit::Label> greetingLabel_;
    std::shared_ptr<LumoNewAssessmentLevelView> levelView_;
    std::shared_ptr<LumoProgressView> progressView_;
    std::shared_ptr<kit::Label> scoreLabel_;
    std::shared_ptr<kit::Label> averageLabel_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> levelDescLabel_;
    double cellHeight_ = 0;
};
