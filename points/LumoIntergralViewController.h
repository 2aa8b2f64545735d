#pragma once

// "积分来源": the signed-in user's point records in the server's order, ten a page, with
// pull-down refresh (page 1, replacing the rows) and pull-up loading of the next page. Rows do
// nothing when tapped. Created by class name with a plain constructor; reads the user from the
// session.
#include "points/LumoIntergralInfo.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <vector>

class LumoIntergralViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoIntergralViewController, "LumoIntergralViewController", RefreshTableViewController)
public:
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(239, 239, 239);

    LumoIntergralViewController();

    // The summary of the last page received.
    const std::shared_ptr<LumoIntergralInfo>& intergralInfo() const { return intergralInfo_; }
    // Every row shown, page after page; absent until the first page.
    const std::optional<LumoIntergralInfo::Records>& integralAccountingItemInfos() const
    {
        return integralAccountingItemInfos_;
    }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<LumoIntergralInfo> intergralInfo_;
    std::optional<LumoIntergralInfo::Records> integralAccountingItemInfos_;
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();
};
