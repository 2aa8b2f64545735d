#pragma once

// The course list of a level's summary: one row per course, its title (system 15, grey 102) on
// the left and its coloured column tag at the right edge, the rows stacked 3 points apart
// between margins of 18 points. Without courses the cell is 36 high. Rows do not react to
// taps. Main thread only.
#include "adventure/records/LumoAdvantureSummaryCourseInfo.h"

#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

class LumoAdvantureSummaryCourseCell : public kit::TableViewCell {
public:
    using Courses = std::vector<std::shared_ptr<LumoAdvantureSummaryCourseInfo>>;

    static constexpr double kInset = 18;
    static constexpr double kRowGap = 3;
    static constexpr double kTagGap = 10;
    static constexpr double kTagCentreY = 10;
    static constexpr double kTitleTop = 2;
    static constexpr double kMinimumRowHeight = 20;
    static constexpr double kFontSize = 15;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(102, 102, 102);

    explicit LumoAdvantureSummaryCourseCell(const Courses& summaryCourseInfos);
    static std::shared_ptr<LumoAdvantureSummaryCourseCell> initWithSummaryCourseInfos(const Courses& summaryCourseInfos);

    // One course's row, as wide as the cell, its height set.
    std::shared_ptr<kit::View> createCourseViewWithSummaryCourseInfo(const LumoAdvantureSummaryCourseInfo& course) const;

    const std::vector<std::shared_ptr<kit::View>>& courseViews() const { return courseViews_; }

private:
    std::vector<std::shared_ptr<kit::View>> courseViews_;
};
