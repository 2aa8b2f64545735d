#pragma once

// A line chart on the study statistics frame: one point per entry above its slot's centre,
// joined in order by a line, each point marked by a dot. Main thread only.
#include "personal/study/LumoStudyChartView.h"

#include <string>
#include <vector>

class LumoStudyLineChartView : public LumoStudyChartView {
public:
    struct Entry {
        std::string title;
        long long value = 0;
    };

    static constexpr double kLineWidth = 2;
    static constexpr double kDotRadius = 3;
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(120, 190, 250);

    LumoStudyLineChartView(const kit::Rect& frame, std::vector<Entry> entries);

    const std::vector<Entry>& entries() const { return entries_; }
    // The entries' points, in order, in the view's bounds.
    std::vector<kit::Point> points() const;

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    std::vector<Entry> entries_;
};
