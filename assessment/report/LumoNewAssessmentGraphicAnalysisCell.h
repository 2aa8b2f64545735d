#pragma once

// The diagram row of an assessment report ("图形分析"): the histogram for kind 2, the radar over
// the models for kind 1, nothing for other kinds. Laid out completely when made.
#include "assessment/records/LumoNewAssessmentExamResultInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoNewAssessmentGraphicAnalysisCell : public kit::TableViewCell {
public:
    // The diagram's top: the title bar (14 high at y 20) and a gap of 8.
    static constexpr double kDiagramTop = 42;
    static constexpr double kRadarHeight = 220;

    LumoNewAssessmentGraphicAnalysisCell();
    static std::shared_ptr<LumoNewAssessmentGraphicAnalysisCell> initWithExamResultInfo(
        const std::shared_ptr<LumoNewAssessmentExamResultInfo>& examResultInfo, unsigned long dimensionType);

    double cellHeight() const { return cellHeight_; }
    // The histogram or the radar; null for other kinds.
    const std::shared_ptr<kit::View>& diagramView() const { return diagramView_; }

private:
    std::shared_ptr<kit::View> diagramView_;
    double cellHeight_ = 0;
};
