#pragma once

// The level row of a report's summary: the names of a level scale in equal segments over a
// blue line. It names the levels only; it does not mark the one reached. Main thread only.
#include "assessment/records/LumoNewAssessmentLevelItemInfo.h"

#include "platform/kit/View.h"

#include <memory>
#include <vector>

class LumoNewAssessmentLevelView : public kit::View {
public:
    using Levels = std::vector<std::shared_ptr<LumoNewAssessmentLevelItemInfo>>;

    LumoNewAssessmentLevelView(kit::Size size, const Levels& levelItemInfos);
    static std::shared_ptr<LumoNewAssessmentLevelView> initWithSize(kit::Size size, const Levels& levelItemInfos);
};
