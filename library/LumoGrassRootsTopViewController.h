#pragma once

// The contributors ranking: the whole ranking in one answer, in server order, refreshed by
// pulling down (no further pages). A row opens the contributor's page titled "%@的资料分享"; a
// tap on the avatar does nothing. Main thread only.
#include "library/LumoGrassRootsTopCell.h"
#include "library/LumoGrassRootsTopInfo.h"

#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>

class LumoGrassRootsTopViewController : public RefreshTableViewController,
                                        public lumoGrassRootsTopDelegate,
                                        public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoGrassRootsTopViewController, "LumoGrassRootsTopViewController", RefreshTableViewController)
public:
    static constexpr const char* kReuseIdentifier = "grassRootsTopIdentifier";
    static constexpr const char* kPersonalTitleFormat = "%@的资料分享";

    LumoGrassRootsTopViewController();
    const std::vector<std::shared_ptr<foundation::Object>>& rows() const { return dataSources; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void configurationCell(LumoGrassRootsTopCell& cell, const kit::IndexPath& indexPath);
};
