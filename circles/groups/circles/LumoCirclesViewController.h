#pragma once

// My circles: the circles the user belongs to, pages of 10 from community/allMyGroups, the first
// page kept as the signed-in user's offline copy under "MODEL_CONFIG_COMMUNITY_PAGE" and shown again when a first
// page fails without network. A row opens the circle's detail through the mediator;
// NotificationRefreshCirclesList reloads page 1.
//
// The class also has one shared instance, never shown, that holds in groupId the circle whose
// detail was built last (the screen switch writes it through the maker registered under the
// class name, which applies {"groupId"} and answers the shared instance).

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"

#include <memory>
#include <vector>

class LumoDiscussGroupInfo;

// One row of a circle list: the circle's dictionary as the service sent it, and its record,
// built once, which a join in the row's cell updates.
struct LumoCirclesListRow {
    foundation::Json dictionary;
    std::shared_ptr<LumoDiscussGroupInfo> info;

    static LumoCirclesListRow fromDictionary(const foundation::Json& dictionary);
    // The dictionary with the record's current join state, as a tap hands the circle on.
    foundation::Json currentDictionary() const;
};

class LumoCirclesViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesViewController, "LumoCirclesViewController", RefreshTableViewController)
public:
    static constexpr const char* kFunctionCode = "MODEL_CONFIG_COMMUNITY_PAGE";
    static constexpr const char* kModuleCode = "MODEL_CONFIG_COMMUNITY";
    static constexpr const char* kReuseIdentifier = "myListIdentifier";
    static constexpr long long kPageSize = 10;

    LumoCirclesViewController() = default;
    ~LumoCirclesViewController() override;

    // The one shared instance, made on first use; only its groupId is used.
    static std::shared_ptr<LumoCirclesViewController> shared();

    // On the shared instance: the circle whose detail was built last.
    foundation::Number groupId;
    const foundation::Number& getGroupId() const { return groupId; }
    void setGroupId(foundation::Number id) { groupId = std::move(id); }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // Observer of NotificationRefreshCirclesList: page 1 again.
    void RefreshCircelsData();
    // Pushes a new all-circles screen.
    void addMoreGroup();

    const std::vector<LumoCirclesListRow>& rows() const { return rows_; }

    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override;

    // Registers the circle lists by class name and the shared instance's maker.
    static bool registerScreens();

private:
    std::vector<LumoCirclesListRow> rows_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesViewController, (), (groupId))

// The circle list screens' shared steps.
namespace lumo::circles {

// Pushes the circle's detail, made by the mediator from the circle's dictionary.
void openCircleDetail(kit::ViewController& from, const foundation::Json& circle);
// The table set-up of my circles and all circles (separators off, grey 238 background, the
// table height of a page or a pushed screen).
void setUpCircleListTable(RefreshTableViewController& screen);

} // namespace lumo::circles
