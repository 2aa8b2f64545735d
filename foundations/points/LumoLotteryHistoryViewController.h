#pragma once

// "抽奖历史": the signed-in user's past draws, ten a page in the service's order, with
// pull-down refresh (page 1, replacing the rows) and pull-up loading of the next page. Each row
// shows the prize, a description and the time of the draw; its height is what the table's
// template-cell height calculator measures for it (once per row until the table reloads).
// Rows cannot be selected. Made with a plain constructor (also by class name, through the screen
// makers); reads the user and organisation from the session.
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include <cstddef>
#include <memory>
#include <optional>

class LumoLotteryHistoryViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoLotteryHistoryViewController, "LumoLotteryHistoryViewController",
        RefreshTableViewController)
public:
    static constexpr const char* kCellIdentifier = "LotteryCell";

    LumoLotteryHistoryViewController();
    ~LumoLotteryHistoryViewController() override;

    // The records shown, page after page.
    std::size_t recordCount() const { return dataSources.size(); }
    // The record of a row, null outside the rows.
    std::shared_ptr<LumoActivityManagerItemInfo> recordAt(long row) const;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // A first page replaces the rows; each element of a `result` list becomes one record.
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    bool shouldHighlightRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<kit::IndexPath> willSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    // The requests in flight, cancelled when the screen goes; shared with the first-page
    // request, which may be started from the list base's queue.
    std::shared_ptr<LumoTransferKeeper> transfers_;
};
