#pragma once

// The base of the three read-only lists of the points scheme (rules, rewards, levels): the
// whole list in one request with the user id (no paging), pull-down refresh that replaces the
// rows, one new cell per row (its height is the height of a cell built for the row), no
// separators below the last row, and a tap that only flashes the row. A subclass names its
// request and keeps its records.

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include <cstddef>
#include <memory>

class ScoreListViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(ScoreListViewController, "ScoreListViewController", RefreshTableViewController)
public:
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(239, 239, 239);

    ScoreListViewController();

    void viewDidLoad() override;
    // The page number of the base is not used.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // A refresh empties the records first; each element of `result` becomes one record.
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    // The list's request with the user id.
    virtual LumoNetworkRequest::Transfer sendRequest(
        const foundation::Value& userId, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure);
    virtual void clearRecords() {}
    virtual void appendRecord(const foundation::Json&) {}
    virtual std::size_t recordCount() const { return 0; }
    // A new cell for the record at the index (below recordCount).
    virtual std::shared_ptr<kit::TableViewCell> cellForRecord(std::size_t) { return nullptr; }

private:
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();
};
