#pragma once

// The study ranking screen ("排行榜"): three swipeable lists, "总排行", "上月排行" and "上周排行",
// under a segmented strip, and a department filter behind the navigation bar's sorting button.
// The filter's list is asked for on the first tap and kept; choosing a department posts
// NotificationStudyRankingRefreshData with it, on which every list starts over for it. Main
// thread.
//
// What it guarantees:
// - All three lists load at once when the screen opens; the first is shown.
// - A failed or empty department answer shows no filter, and the next tap asks again.
// - Scrolling the department table never turns the pages: it reports to a delegate of its own.
// - The department request is cancelled when the screen goes.
#include "points/LumoDepartmentHierarchyInfo.h"

#include "ui/pagers/LumoSegmentedViewController.h"

#include "api/LumoNetworkRequest.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <vector>

class RankingViewController : public LumoSegmentedViewController {
    LUMO_OBJECT_WITH_BASE(RankingViewController, "RankingViewController", LumoSegmentedViewController)
public:
    // The navigation bar's sorting button.
    static constexpr unsigned long kSortingItemType = 30;
    static constexpr double kOverlayAlpha = 0.5;
    static constexpr graphics::Color kDepartmentTableColor = graphics::Color::rgb(250, 250, 250);
    static constexpr const char* kLoadingText = "加载中...";

    RankingViewController() = default;
    ~RankingViewController() override;

    const std::vector<std::shared_ptr<LumoDepartmentHierarchyInfo>>& departmentHierachyInfos() const
    {
        return departmentHierachyInfos_;
    }
    const std::shared_ptr<LumoDepartmentHierarchyInfo>& selectDepartmentInfo() const { return selectDepartmentInfo_; }
    // The filter overlay and its table; null until first shown.
    const std::shared_ptr<kit::View>& departmentHierachyView() const { return departmentHierachyView_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    // Type 30 runs the department filter; other types are ignored.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    // Shows or hides the filter, asking for the departments first while none are known.
    void showDepartmentHierarchyView();
    // The dimmed area's tap: hides the filter.
    void clickButton();
    // Chooses the department of the filter's row.
    void selectDepartmentAtIndex(long index);

private:
    class DepartmentTable;

    void createDepartmentHierarchyView();
    void revealDepartmentHierarchyView();

    std::vector<std::shared_ptr<LumoDepartmentHierarchyInfo>> departmentHierachyInfos_;
    std::shared_ptr<LumoDepartmentHierarchyInfo> selectDepartmentInfo_;
    std::shared_ptr<kit::View> departmentHierachyView_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<DepartmentTable> departmentTable_;
    LumoNetworkRequest::Transfer departmentTransfer_;
};
