#pragma once

// The histogram of an assessment report of kind 2: every dimension of every model as a bar, in
// two columns (even indexes left, odd right, one row per pair), as wide as the screen and as
// high as its rows. Main thread only.
#include "assessment/records/LumoNewAssessmentModelResultInfo.h"

#include "platform/kit/View.h"

#include <memory>
#include <vector>

class LumoNewAssessmentHistogramView : public kit::View {
public:
    using Models = std::vector<std::shared_ptr<LumoNewAssessmentModelResultInfo>>;

    explicit LumoNewAssessmentHistogramView(const Models& resultItems);
    static std::shared_ptr<LumoNewAssessmentHistogramView> initWithResultItems(const Models& resultItems);
};
