#pragma once

// What the system notifications and the activity announcements share: pages of ten notices
// with pull-down and pull-up, each row a SystemNewsCell of the list's kind whose height is that
// of the row. An answer whose `flag` is not true shows its `msg` (when it has one) and adds no
// rows. Requests are cancelled when the list goes.
#include "personal/news/SystemNewsInfo.h"

#include "api/LumoSharedRequest.h"
#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <vector>

class SystemNewsListViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(SystemNewsListViewController, "SystemNewsListViewController", RefreshTableViewController)
public:
    using Records = std::vector<std::shared_ptr<SystemNewsInfo>>;

    SystemNewsListViewController();

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    // YES for announcements.
    virtual bool isAnnouncements() const { return false; }
    virtual LumoSharedRequest::Transfer send(
        long long page, LumoSharedRequest::Success success, LumoSharedRequest::Failure failure) = 0;
    std::shared_ptr<SystemNewsInfo> recordAt(long row) const;

    Records records_;

private:
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();
};
