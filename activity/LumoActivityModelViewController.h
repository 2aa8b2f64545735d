#pragma once

// The activity lists: the shared list of activity cards (LumoActivityModelViewController), all
// activities of the organisation ("全部", greying the activities the user has marked read) and
// the user's activities ("我的参与"); their container LumoActivityViewController; and the course
// page's activity shortcut LumoActivityManageViewController with the segments "活动" and, when
// the shortcut's DISPLAY_GAME_FLAG is "Y", "闯关" (the level game, by class name).
//
// A row tap asks for the activity's detail (entry kind "ACTLIST") under a loading overlay and
// opens the activity detail page when the user joined the activity or it is running; otherwise
// the stage's message shows and the list stays. Each loaded list marks the activity of
// NotificationCourseActivityRefresh read and reloads its first page. Requests end with the list.
#include "activity/LumoActivityManagerCell.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"
#include "ui/pagers/LumoBaseSegmentViewController.h"
#include "ui/pagers/LumoSegmentedPageViewController.h"

#include <memory>

class LumoActivityModelViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoActivityModelViewController, "LumoActivityModelViewController", RefreshTableViewController)
public:
    static constexpr const char* kRefreshNotification = "NotificationCourseActivityRefresh";
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(246, 246, 246);

    LumoActivityModelViewController();
    ~LumoActivityModelViewController() override;

    // The activity of a row; null outside the rows.
    std::shared_ptr<LumoActivityManagerItemInfo> activityManagerItemInfoData(long row) const;
    std::size_t activityCount() const { return dataSources.size(); }

    void viewDidLoad() override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // NotificationCourseActivityRefresh: marks its {activityId} read, then page 1 again.
    void refreshMyJoinActivity(const foundation::Json& userInfo);

protected:
    using Request = std::function<LumoNetworkRequest::Transfer(
        long long page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure)>;
    // The list's page request, kept until the list goes.
    void loadPage(bool isLoadMore, Request request);
    // The all-activities list greys read activities.
    virtual bool greysReadRows() const { return false; }
    void keep(LumoNetworkRequest::Transfer transfer);

private:
    void openDetail(const std::shared_ptr<LumoActivityManagerItemInfo>& row);
    // Shared with the first-page request, which may start on the list base's queue.
    std::shared_ptr<LumoTransferKeeper> transfers_;
};

class LumoAllActivityViewController : public LumoActivityModelViewController {
    LUMO_OBJECT_WITH_BASE(LumoAllActivityViewController, "LumoAllActivityViewController", LumoActivityModelViewController)
public:
    void queryDataSourceIsLoadMore(bool isLoadMore) override;

protected:
    bool greysReadRows() const override { return true; }
};

class LumoMyJoinActivityViewController : public LumoActivityModelViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoMyJoinActivityViewController, "LumoMyJoinActivityViewController", LumoActivityModelViewController)
public:
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

// "全部" and "我的参与" under a segmented control.
class LumoActivityViewController : public LumoBaseSegmentViewController {
    LUMO_OBJECT_WITH_BASE(LumoActivityViewController, "LumoActivityViewController", LumoBaseSegmentViewController)
public:
    static constexpr const char* kAllTitle = "全部";
    static constexpr const char* kMineTitle = "我的参与";

    LumoActivityViewController();
};

// The activity shortcut of the course page (FUN_STUDY_COURSE_PAGE_SHOTCUT_ZXHD).
class LumoActivityManageViewController : public LumoSegmentedPageViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoActivityManageViewController, "LumoActivityManageViewController", LumoSegmentedPageViewController)
public:
    static constexpr const char* kFunctionCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZXHD";
    static constexpr const char* kGameFlagAttribute = "DISPLAY_GAME_FLAG";
    static constexpr const char* kGameClassName = "LumoAdvantureViewController";

    LumoActivityManageViewController();
};
