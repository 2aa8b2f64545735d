#pragma once

// All circles: the organisation's circles the user may join, pages of 10 from
// community/queryAvailableGroups, each row with its join button or join state. The search item
// (bar-button type 23) pushes the circle search for circles; NotificationRefreshAllCirclesList
// reloads page 1; a row opens the circle's detail. No offline copy.
#include "circles/groups/circles/LumoCirclesViewController.h"

#include "api/LumoTransferKeeper.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include <vector>

class LumoCirclesAllCirclesListViewController : public RefreshTableViewController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoCirclesAllCirclesListViewController, "LumoCirclesAllCirclesListViewController", RefreshTableViewController)
public:
    static constexpr const char* kReuseIdentifier = "joinCell";
    static constexpr unsigned long kSearchItemType = 23;
    static constexpr const char* kSearchClassName = "LumoCirclesSearchViewController";

    LumoCirclesAllCirclesListViewController() = default;
    ~LumoCirclesAllCirclesListViewController() override;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // Observer of NotificationRefreshAllCirclesList: page 1 again.
    void RefreshAllCirclesList();
    // The search item pushes the circle search for circles; other types do nothing.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

    const std::vector<LumoCirclesListRow>& rows() const { return rows_; }

    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override;

private:
    std::vector<LumoCirclesListRow> rows_;
    LumoTransferKeeper transfers_;
};
