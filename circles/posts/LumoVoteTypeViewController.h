#pragma once

// The vote type list: "单选" and "多选，最多选k项" for k from 2 to the number of options, made from
// the editor's option rows (one more than the options, for the add row). The row whose maximum
// equals the editor's current maximum carries the mark; a tap hands the row's entry back through
// voteTypeVCDidPop and pops. No request: the rows are local.
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Json.h"

#include <functional>

class LumoVoteTypeViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoVoteTypeViewController, "LumoVoteTypeViewController", RefreshTableViewController)
public:
    static constexpr const char* kIdentifier = "voteTypeIdentifier";
    static constexpr double kMarkSide = 16;

    // `rowCount` is the editor's number of option rows plus the add row.
    static std::shared_ptr<LumoVoteTypeViewController> initWithArray(std::size_t rowCount, const foundation::Json& selectedConfig);
    // The entries for that many rows (options plus the add row).
    static foundation::Json configsFor(std::size_t rowCount);

    foundation::Json objConfigs = foundation::Json::array();
    foundation::Json selectedConfig = foundation::Json::object();
    std::function<void(const foundation::Json& entry)> voteTypeVCDidPop;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override;
};
