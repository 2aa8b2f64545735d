#pragma once

// The score line of a model's card: "得分:" with a score and "等级:" with a level name, half the
// screen wide. Kind 1 shows the model's own; other kinds the dimension whose mark equals the
// model's `score` (the last match), or empty values. Main thread only.
#include "assessment/records/LumoNewAssessmentModelResultInfo.h"

#include "platform/kit/View.h"

#include <memory>
#include <string>

namespace kit {
class Label;
}

class LumoNewAssessmentResultDetailScoreView : public kit::View {
public:
    LumoNewAssessmentResultDetailScoreView(const LumoNewAssessmentModelResultInfo& modelInfo, unsigned long dimensionType);
    static std::shared_ptr<LumoNewAssessmentResultDetailScoreView> initWithModelInfo(
        const LumoNewAssessmentModelResultInfo& modelInfo, unsigned long dimensionType);

    // The score and level texts the line shows for a model in a report of the kind.
    struct ScoreTexts {
        std::string score;
        std::string level;
    };
    static ScoreTexts scoreTextsOf(const LumoNewAssessmentModelResultInfo& modelInfo, unsigned long dimensionType);

    const std::shared_ptr<kit::Label>& scoreCaptionLabel() const { return scoreCaptionLabel_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<kit::Label>& levelCaptionLabel() const { return levelCaptionLabel_; }
    const std::shared_ptr<kit::Label>& levelLabel() const { return levelLabel_; }

private:
    std::shared_ptr<kit::Label> scoreCaptionLabel_;
    std::shared_ptr<kit::Label> scoreLabel_;
    std::shared_ptr<kit::Label> levelCaptionLabel_;
    std::shared_ptr<kit::Label> levelLabel_;
};
