#pragma once

// The native help list: the organisation's help articles by section (helpAndSupport/helpQna),
// each article opening its HTML body, and "反馈" opening the feedback page. No screen of the
// client makes it; it is reached by its class name only.
//
// What it guarantees:
// - A refresh replaces the sections; a failed request keeps the rows shown (the network core
//   shows its own message) and ends the refresh.
// - Row heights follow the wrapped titles.
// Requests end with the page. Main thread only, but for the first query.
#include "personal/help/HelpCenterInfo.h"

#include "api/LumoTransferKeeper.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <vector>

class HelpCenterViewController : public RefreshTableViewController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(HelpCenterViewController, "HelpCenterViewController", RefreshTableViewController)
public:
    static constexpr unsigned long kFeedbackType = 12;
    static constexpr double kSectionHeaderHeight = 52;

    HelpCenterViewController() = default;

    const std::vector<std::shared_ptr<HelpCenterSectionInfo>>& helpCenterSectionInfos() const { return sections_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    const HelpCenterInfo* articleAt(const kit::IndexPath& indexPath) const;

    std::vector<std::shared_ptr<HelpCenterSectionInfo>> sections_;
    LumoTransferKeeper transfers_;
};
