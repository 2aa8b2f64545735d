#pragma once

// The person-group switch: the groups the user belongs to, led by an entry for all groups, and
// the choice of the group the whole client shows content for. The choice is stored as the
// person-group id (the requests that carry a group send it from then on) and, 0.5 s later, the
// tab bar is rebuilt with the personal tab selected.
//
// What it guarantees:
// - The all-groups entry leads the list only when the answer holds at least one group; an empty
//   answer shows the list base's empty picture.
// - "当前" marks the group equal to the stored id, computed when the answer is read.
// - A choice shows "你已成功切换<name>" and pops only when the stored value reads back equal to
//   the chosen id; otherwise (a group without an id) "切换失败". The tab bar is rebuilt either way.
// - A failed request keeps the rows shown (the network core shows its own message).
// Requests end with the page. Main thread only, but for the first query.
#include "personal/centre/ClassifyAbilityInfo.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <vector>

class ClassifyAbilityViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(ClassifyAbilityViewController, "ClassifyAbilityViewController", RefreshTableViewController)
public:
    static constexpr const char* kSwitchedFormat = "你已成功切换";
    static constexpr const char* kSwitchFailedText = "切换失败";
    static constexpr double kRebuildDelay = 0.5;
    static constexpr const char* kMineModuleCode = "MODEL_CONFIG_MINE";

    ClassifyAbilityViewController() = default;

    const std::vector<std::shared_ptr<ClassifyAbilityInfo>>& abilityInfos() const { return abilityInfos_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // A new tab bar from the module configuration as the window's root, the personal tab selected.
    static void rebuildTabBar();

private:
    std::vector<std::shared_ptr<ClassifyAbilityInfo>> abilityInfos_;
    LumoTransferKeeper transfers_;
};
