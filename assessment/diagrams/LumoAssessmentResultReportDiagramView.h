#pragma once

// The radar diagram of an assessment report: one axis per item (item 0 straight up, the others
// clockwise at equal angles), a grid polygon of radius 90, its spokes, and the polygon of the
// items' scores as shares of their full marks. Items are labelled once, when the view is made;
// fewer than three items show only the background. Main thread only.
//
// The geometry is public and pure so that it can be checked and reused: for finite inputs it
// never gives NaN or infinity (an item without a full mark, or with a share that is not a
// number, sits at the centre).
#include "assessment/records/LumoAssessmentSuitResultInfo.h"

#include "platform/kit/View.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kit {
class Label;
}

class LumoAssessmentResultReportDiagramView : public kit::View {
public:
    using Items = std::vector<std::shared_ptr<LumoAssessmentSuitResultInfo>>;

    // The grid's radius and the radius the labels of items 1 and later are centred on.
    static constexpr double kGridRadius = 90;
    static constexpr double kLabelRadius = 120;
    // The gap between item 0's label and the top vertex.
    static constexpr double kTopLabelGap = 10;
    // Fewer items draw nothing.
    static constexpr std::size_t kMinimumItems = 3;

    LumoAssessmentResultReportDiagramView(kit::Size size, Items dataArray);
    static std::shared_ptr<LumoAssessmentResultReportDiagramView> initWithSize(kit::Size size, Items dataArray);

    const Items& dataArray() const { return dataArray_; }
    // Neither labels nor redraws by itself.
    void setDataArray(Items dataArray) { dataArray_ = std::move(dataArray); }

    // The axis labels, in item order (empty below three items).
    const std::vector<std::shared_ptr<kit::Label>>& titleLabels() const { return titleLabels_; }

    // The point of item k of n at a radius around the centre; the centre itself for no items or
    // a radius that is not finite.
    static kit::Point vertexAt(kit::Point centre, std::size_t k, std::size_t n, double radius);
    // score / totalScore in single precision, unclamped; 0 when the quotient is not finite
    // (a full mark of 0).
    static double scoreRatio(long long score, long long totalScore);
    // The score point of item k of n: its vertex at kGridRadius x scoreRatio.
    static kit::Point scorePointAt(
        kit::Point centre, std::size_t k, std::size_t n, long long score, long long totalScore);
    // The centre of a label of height h for item k of n.
    static kit::Point labelCentreAt(kit::Point centre, std::size_t k, std::size_t n, double labelHeight);

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    Items dataArray_;
    std::vector<std::shared_ptr<kit::Label>> titleLabels_;
};
