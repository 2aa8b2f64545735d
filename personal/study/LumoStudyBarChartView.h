#pragma once

// A chart of pairs of bars on the study statistics frame: for each entry a bar of its total and,
// right beside it, a bar of its part, side by side about the slot's centre, on a scale that
// reaches the larger of all totals and parts. Main thread only.
#include "personal/study/LumoStudyChartView.h"

#include <string>
#include <utility>
#include <vector>

class LumoStudyBarChartView : public LumoStudyChartView {
public:
    struct Pair {
        std::string title;
        long long total = 0;
        long long part = 0;
    };

    static constexpr double kMaxBarWidth = 12;
    static constexpr graphics::Color kTotalColor = graphics::Color::rgb(120, 190, 250);
    static constexpr graphics::Color kPartColor = graphics::Color::rgb(255, 160, 64);

    LumoStudyBarChartView(const kit::Rect& frame, std::vector<Pair> pairs);

    const std::vector<Pair>& pairs() const { return pairs_; }
    // The total's and the part's bar of an entry, in the view's bounds (empty for values of 0
    // or less).
    std::pair<kit::Rect, kit::Rect> barsAt(std::size_t index) const;

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    std::vector<Pair> pairs_;
};
