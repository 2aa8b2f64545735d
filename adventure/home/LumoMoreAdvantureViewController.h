#pragma once

// "更多关卡": every game open to the user, in pages of 10 from game/getMyGames; a row opens
// that game's details screen (without its own more-levels entry).
#include "api/LumoSharedRequest.h"
#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <vector>

class LumoAdvantureInfo;

class LumoMoreAdvantureViewController : public RefreshTableViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoMoreAdvantureViewController, "LumoMoreAdvantureViewController", RefreshTableViewController)

    LumoMoreAdvantureViewController() = default;

    // The games of the pages loaded so far, in server order.
    std::vector<std::shared_ptr<LumoAdvantureInfo>> advantureInfos;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    LumoTransferKeeper transfers_;
};
