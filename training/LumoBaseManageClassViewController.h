#pragma once

// One paged list of training classes as LumoManageClassCell cards on a grey background, a
// 9-point gap below every card but the last: my classes (type 1), all classes (type 2) or the
// results of a search (type 3). Each subclass asks for its own pages; this base reads the
// answers (every element of `result` a class, in the service's order) and opens a tapped
// class: its detail when the user has joined it (`joinStatus` 2), else its introduction. Both
// screens are made by name.
//
// What it guarantees:
// - a further page that fails leaves the rows and the page number as they were, so the next
//   pull asks for the same page again;
// - requests end with the screen.
// Main thread only, but for the first request, which the list base starts on its own queue.
#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Json.h"

#include <memory>
#include <vector>

class LumoManageClassInfo;

// Posted with no object by the class introduction after a join: my classes and all classes
// reload page 1.
inline constexpr const char* NotificationRefreshMyManageClassInfo = "NotificationRefreshMyManageClassInfo";
inline constexpr const char* NotificationRefreshAllManageClassInfo = "NotificationRefreshAllManageClassInfo";

class LumoBaseManageClassViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoBaseManageClassViewController, "LumoBaseManageClassViewController", RefreshTableViewController)
public:
    static constexpr unsigned long kTypeMine = 1;
    static constexpr unsigned long kTypeAll = 2;
    static constexpr unsigned long kTypeSearch = 3;
    static constexpr double kRowGap = 9;
    // The class page's segmented header above the two lists.
    static constexpr double kSegmentHeaderHeight = 56;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(238, 238, 238);
    static constexpr const char* kDetailClassName = "LumoManageClassDetailViewController";
    static constexpr const char* kIntroductionClassName = "LumoManageClassInfoViewController";

    LumoBaseManageClassViewController() = default;
    explicit LumoBaseManageClassViewController(unsigned long type) : type(type) {}
    ~LumoBaseManageClassViewController() override;
    static std::shared_ptr<LumoBaseManageClassViewController> initWithType(unsigned long type)
    {
        return std::make_shared<LumoBaseManageClassViewController>(type);
    }

    // 1 my classes, 2 all classes, 3 search results.
    unsigned long type = 0;
    // The classes shown, one row each, in the service's order.
    std::vector<std::shared_ptr<LumoManageClassInfo>> classInfos;

    // Page 1 again.
    virtual void refreshData() { queryDataSourceIsLoadMore(false); }

    void viewDidLoad() override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

protected:
    // Keeps a request so that it ends with the screen. Any thread.
    void keep(LumoNetworkRequest::Transfer transfer);
    // Calls refreshData on each post of the name on the default centre while the screen lives.
    void observeRefresh(const char* name);

private:
    std::shared_ptr<LumoManageClassInfo> classAt(const kit::IndexPath& indexPath) const;

    LumoTransferKeeper transfers_;
};
