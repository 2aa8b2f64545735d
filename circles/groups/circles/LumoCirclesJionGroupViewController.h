#pragma once

// The circles of one category (opened from the circle search's categories): pages of 10 from
// community/queryGroupsOfCategory, titled with the category's name, each row with its join
// button or join state, load-more only. A tap opens the circle's topic screen, and only for a
// circle the user has joined (status 2).

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoDiscussGroupInfo;

class LumoCirclesJionGroupViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesJionGroupViewController, "LumoCirclesJionGroupViewController", RefreshTableViewController)
public:
    static constexpr const char* kReuseIdentifier = "joinCell";
    static constexpr const char* kCircleTopicsClassName = "LumoCirclesDiscussSubjectsListViewController";

    LumoCirclesJionGroupViewController() = default;

    // Set by the opener before the screen loads.
    foundation::Number categoryId;
    foundation::Text titleName;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    const std::vector<std::shared_ptr<LumoDiscussGroupInfo>>& circles() const { return circles_; }

    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override;

private:
    std::vector<std::shared_ptr<LumoDiscussGroupInfo>> circles_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesJionGroupViewController, (), (categoryId, titleName))
