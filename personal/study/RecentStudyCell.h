#pragma once

// The recent-days chart of the study statistics page, 280 high: the title "最近课程学习情况",
// then a line through the courses studied on each day (`courseNum`), in the answer's order,
// with each day's `date` as "MM.dd" under it, ending in an 8-point band. Built once from the
// answer's list; the page keeps it without showing it.
//
// Entries of the list that are not dictionaries are no day and are left out; a day without a
// date has an empty title, a missing count is 0.
#include "personal/study/LumoStudyLineChartView.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

class RecentStudyCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 280;
    static constexpr const char* kDateFormat = "MM.dd";

    explicit RecentStudyCell(const foundation::Json& infos);
    static std::shared_ptr<RecentStudyCell> initRecentStudyWithInfos(const foundation::Json& infos)
    {
        return std::make_shared<RecentStudyCell>(infos);
    }
    static double cellHeight() { return kHeight; }

    // The days of a list of {courseNum, date}.
    static std::vector<LumoStudyLineChartView::Entry> daysFrom(const foundation::Json& infos);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<LumoStudyLineChartView>& chartView() const { return chartView_; }
    const std::shared_ptr<kit::View>& bandView() const { return bandView_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<LumoStudyLineChartView> chartView_;
    std::shared_ptr<kit::View> bandView_;
};
