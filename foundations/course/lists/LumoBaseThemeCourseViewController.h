#pragma once

// The paged list of ranked course rows (LumoThemeCourseCell) and its three rankings: most
// commented, most favourited and most praised courses, each asking pages of 10 and showing the
// count its style chooses with position badges. LumoCourseRankingViewController shows the
// three side by side under a segmented bar (segments 80 wide).
#include "foundations/course/records/LumoCourseInfo.h"
#include "ui/lists/RefreshTableViewController.h"
#include "ui/pagers/LumoSegmentedPageViewController.h"

#include <memory>
#include <vector>

class LumoBaseThemeCourseViewController : public RefreshTableViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoBaseThemeCourseViewController, "LumoBaseThemeCourseViewController",
        RefreshTableViewController)
    static constexpr double kLastRowHeight = 87.5;

    std::vector<std::shared_ptr<LumoCourseInfo>> courseInfos;
    bool showsRanking = false;
    // 1 comments, 2 favourites, 3 praises.
    unsigned long cellStyle = 0;

    void viewDidLoad() override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    // Title, style and ranking, after the base's viewDidLoad.
    void setUpRanking(const char* title, unsigned long style);
};

class LumoMostCommentCourseViewController : public LumoBaseThemeCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoMostCommentCourseViewController, "LumoMostCommentCourseViewController",
        LumoBaseThemeCourseViewController)
    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

class LumoMostFavoriteCourseViewController : public LumoBaseThemeCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoMostFavoriteCourseViewController, "LumoMostFavoriteCourseViewController",
        LumoBaseThemeCourseViewController)
    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

class LumoMostAppraiseCourseViewController : public LumoBaseThemeCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoMostAppraiseCourseViewController, "LumoMostAppraiseCourseViewController",
        LumoBaseThemeCourseViewController)
    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

class LumoCourseRankingViewController : public LumoSegmentedPageViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoCourseRankingViewController, "LumoCourseRankingViewController",
        LumoSegmentedPageViewController)
    static constexpr long kSegmentWidth = 80;
    void viewDidLoad() override;
};
