#pragma once

// The radar diagram of an assessment report: one axis per item (item 0 straight up, the others
// clockwise at equal angles), a grid polygon of radius 90, its spokes, and the polygon of the
// items' scores as shares of their full marks. Items are labelled once, when the view is made;
// fewer than three items show only the background. Main thread only.
#include "assessment/records/LumoAssessmentSuitResultInfo.h"

#include "platform/kit/View.h"

#include <memory>
#include <vector>

class LumoAssessmentResultReportDiagramView : public kit::View {
public:
    using Items = std::vector<std::shared_ptr<LumoAssessmentSuitResultInfo>>;

    LumoAssessmentResultReportDiagramView(kit::Size size, Items dataArray);
    static std::shared_ptr<LumoAssessmentResultReportDiagramView> initWithSize(kit::Size size, Items dataArray);

    const Items& dataArray() const { return dataArray_; }
    // Neither labels nor redraws by itself.
    void setDataArray(Items dataArray) { dataArray_ = std::move(dataArray); }

private:
    Items dataArray_;
};
