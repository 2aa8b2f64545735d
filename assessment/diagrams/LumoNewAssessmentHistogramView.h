#pragma once

// The histogram of an assessment report of kind 2: every dimension of every model as a bar, in
// two columns (even indexes left, odd right, one row per pair), as wide as the screen and as
// high as its rows. A model with an odd number of dimensions closes its last half row, so the
// next model starts on a row of its own and no bar lies outside the view. Main thread only.
#include "assessment/records/LumoNewAssessmentModelResultInfo.h"

#include "platform/kit/View.h"

#include <memory>
#include <string>
#include <vector>

class LumoNewAssessmentHistogramProgressView;

class LumoNewAssessmentHistogramView : public kit::View {
public:
    using Models = std::vector<std::shared_ptr<LumoNewAssessmentModelResultInfo>>;

    explicit LumoNewAssessmentHistogramView(const Models& resultItems);
    static std::shared_ptr<LumoNewAssessmentHistogramView> initWithResultItems(const Models& resultItems);

    // The title of a bar: "name(mark)" in the left column (direction 0), "(mark)name" in the right.
    static std::string barTitle(const LumoNewAssessmentDimensionResultInfo& dimension, long direction);

    // The bars, in the order of the models and their dimensions.
    const std::vector<std::shared_ptr<LumoNewAssessmentHistogramProgressView>>& bars() const { return bars_; }

private:
    std::vector<std::shared_ptr<LumoNewAssessmentHistogramProgressView>> bars_;
};
