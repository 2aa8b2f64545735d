#pragma once

// The score line of a model's card: "得分:" with a score and "等级:" with a level name, half the
// screen wide. Kind 1 shows the model's own; other kinds the dimension whose mark equals the
// model's `score` (the last match), or empty values. Main thread only.
#include "assessment/records/LumoNewAssessmentModelResultInfo.h"

#include "platform/kit/View.h"

#include <memory>

class LumoNewAssessmentResultDetailScoreView : public kit::View {
public:
    LumoNewAssessmentResultDetailScoreView(const LumoNewAssessmentModelResultInfo& modelInfo, unsigned long dimensionType);
    static std::shared_ptr<LumoNewAssessmentResultDetailScoreView> initWithModelInfo(
        const LumoNewAssessmentModelResultInfo& modelInfo, unsigned long dimensionType);
};
