#pragma once

// Until the materials library's list base is in the build, the favourite materials stand on
// this list of their own, which does what that base does for them: pull-down and pull-up, no
// separators, the table 44 points lower and shorter (for a sort bar the library's lists build),
// the library's tag list requested on load ("无法获取标签配置" when it fails), one row per
// material of `result` (title and picture), and a tap opening the material's details by class
// name ("LumoGrassRootsInformationDetailsViewController", {"libraryId": its `Id`}) when that
// screen is registered.
#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>

class MyFavoritedMaterialsStandIn : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(MyFavoritedMaterialsStandIn, "MyFavoritedMaterialsStandIn", RefreshTableViewController)
public:
    static constexpr double kSortBarHeight = 44;
    static constexpr double kRowHeight = 96;
    static constexpr const char* kDetailClassName = "LumoGrassRootsInformationDetailsViewController";

    MyFavoritedMaterialsStandIn();

    // The materials shown, as the service sent them.
    const foundation::Json& materials() const { return materials_; }

    void viewDidLoad() override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();

private:
    foundation::Json materials_ = foundation::Json::array();
};
