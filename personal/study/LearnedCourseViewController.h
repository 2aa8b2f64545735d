#pragma once

// "已学课程": the courses the user has studied, grouped by the day of study (in Asia/Shanghai)
// with the newest day first, under the total line "共学习了 N 门课程". Pages of ten; pull-down
// starts over, pull-up adds a page and regroups everything loaded, so a day split over two pages
// forms one group (the earlier page's records first). Days are ordered by their date, not by
// their text. A group of today is headed "今天", others by month and day. A tap opens the
// course's details (tag 3).
#include "personal/study/LumoLearnedCourseTimeInfo.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/Label.h"

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class LearnedCourseViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LearnedCourseViewController, "LearnedCourseViewController", RefreshTableViewController)
public:
    static constexpr double kHeaderHeight = 35;
    static constexpr double kTotalHeight = 30;
    static constexpr graphics::Color kDayHeaderColor = graphics::Color::rgb(247, 247, 247);
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);

    LearnedCourseViewController();

    const foundation::Number& allcount() const { return allcount_; }
    const std::set<std::string>& learnedSet() const { return learnedSet_; }
    const std::vector<std::shared_ptr<LumoLearnedCourseTimeInfo>>& learnedCourseDataSources() const
    {
        return learnedCourseDataSources_;
    }
    // The total line's label; null before the first page.
    const std::shared_ptr<kit::Label>& totalLabel() const { return totalLabel_; }

    // The (year, month, day) of a day label; (0, 0, 0) for one that is not a date.
    static std::tuple<int, int, int> dayOfLabel(const std::string& label);
    // What the header of a day shows: "今天", or the label without its year.
    static std::string headerText(const std::string& label);

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    std::shared_ptr<kit::View> CreateheaderView();

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<LumoLearnedCourseInfo> recordAt(const kit::IndexPath& indexPath) const;

    foundation::Number allcount_;
    std::vector<std::shared_ptr<LumoLearnedCourseInfo>> records_;
    std::set<std::string> learnedSet_;
    std::vector<std::shared_ptr<LumoLearnedCourseTimeInfo>> learnedCourseDataSources_;
    std::shared_ptr<kit::Label> totalLabel_;
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();
};
