#pragma once

// The frame of the study statistics charts: a plot area with a value axis of five equal steps
// from 0 (grid lines and their numbers on the left), a category axis along the bottom with one
// slot per entry and its title under the slot's centre. Subclasses draw their series in the
// plot area through slotCentreX and yForValue. Main thread only.
//
// What it guarantees:
// - The step is a whole number of at least 1, so the top of the scale is at least the largest
//   value and 0 to 5 show for an empty chart; very large values do not overflow.
// - Values below 0 sit on the base line and values above the top on the top line.
// - Titles never overlap: when slots are narrower than a title needs, only every n-th title
//   shows (the first always does) and the others are hidden.
// - Geometry follows the bounds: labels are placed again on layout.
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class LumoStudyChartView : public kit::View {
public:
    static constexpr int kSteps = 5;
    // The least distance between the centres of two shown category titles.
    static constexpr double kMinTitleSpacing = 44;
    static constexpr double kLabelFontSize = 10;
    static constexpr graphics::Color kAxisColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kGridColor = graphics::Color::rgb(236, 236, 236);
    static constexpr graphics::Color kLabelColor = graphics::Color::rgb(153, 153, 153);

    // The step of a scale of five equal steps from 0 that reaches `largest` (at least 1).
    static unsigned long long stepFor(long long largest);

    LumoStudyChartView(const kit::Rect& frame, std::vector<std::string> titles, long long largest);

    std::size_t count() const { return titles_.size(); }
    unsigned long long step() const { return step_; }
    // step x kSteps.
    unsigned long long top() const { return step_ * kSteps; }

    // Where the series go, in the view's bounds.
    kit::Rect plotRect() const;
    // The width of one entry's slot (0 without entries).
    double slotWidth() const;
    double slotCentreX(std::size_t index) const;
    // The height in the plot of a value, clamped to the scale.
    double yForValue(long long value) const;
    // Every how many entries a title shows.
    std::size_t titleStride() const;

    // Bottom to top: "0", step, ..., top.
    const std::vector<std::shared_ptr<kit::Label>>& valueLabels() const { return valueLabels_; }
    // One per entry, in order; those between the stride are hidden.
    const std::vector<std::shared_ptr<kit::Label>>& titleLabels() const { return titleLabels_; }

    void layoutSubviews() override;
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    void placeLabels();

    std::vector<std::string> titles_;
    unsigned long long step_ = 1;
    double valueLabelWidth_ = 0;
    std::vector<std::shared_ptr<kit::Label>> valueLabels_;
    std::vector<std::shared_ptr<kit::Label>> titleLabels_;
};
