#pragma once

// The materials search: the entry screen with the search field in the navigation bar, and the
// result list it pushes for each search. Four kinds: 1 all materials, 2 a creator's shared
// materials, 3 the user's own materials (shared or not), 4 the user's favourites; any other kind
// opens nothing and asks nothing. The results page by 10 with the material cell; on the user's
// own materials the rows offer share, delete and withdraw as on the lists. Kind 3 always asks
// for the signed-in user's materials, whatever creator the opener handed in. Main thread only.
#include "foundations/library/LumoGrassRootsInfomationCell.h"
#include "foundations/library/UIViewControllerCommon.h"

#include "ui/lists/RefreshTableViewController.h"
#include "ui/screens/UIViewControllerSearchBar.h"

#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/ViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class LumoGrassRootsSearchViewController : public kit::ViewController,
                                           public foundation::Object,
                                           public UIViewControllerSearchBar,
                                           public UIViewControllerCommon {
    LUMO_OBJECT(LumoGrassRootsSearchViewController)
public:
    static constexpr std::uint64_t kSearchAll = 1;
    static constexpr std::uint64_t kSearchCreatorShared = 2;
    static constexpr std::uint64_t kSearchOwn = 3;
    static constexpr std::uint64_t kSearchFavorites = 4;

    LumoGrassRootsSearchViewController();

    std::uint64_t searchType() const { return searchType_; }
    void setSearchType(std::uint64_t type) { searchType_ = type; }
    const foundation::Number& creatorId() const { return creatorId_; }
    void setCreatorId(foundation::Number creatorId) { creatorId_ = std::move(creatorId); }

    void viewDidLoad() override;
    // Pushes a result list for the text (kinds 1 to 4 only).
    void startSearchWithText(const std::string& text) override;

private:
    std::uint64_t searchType_ = 0;
    foundation::Number creatorId_;
};

class LumoGrassRootsSearchResultViewController : public RefreshTableViewController, public UIViewControllerCommon {
    LUMO_OBJECT_WITH_BASE(LumoGrassRootsSearchResultViewController, "LumoGrassRootsSearchResultViewController",
        RefreshTableViewController)
public:
    static constexpr const char* kReuseIdentifier = "grassRootsSearchIdentifier";

    LumoGrassRootsSearchResultViewController() = default;
    static std::shared_ptr<LumoGrassRootsSearchResultViewController> initWithSearchText(std::string searchText);
    static std::shared_ptr<LumoGrassRootsSearchResultViewController> initWithSearchText(
        std::string searchText, foundation::Number creatorId);

    // None: nothing is asked, the list shows empty.
    std::optional<std::string> searchText;
    foundation::Number creatorId;
    std::uint64_t searchType = 0;
    const std::vector<std::shared_ptr<foundation::Object>>& rows() const { return dataSources; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void configurationCell(LumoGrassRootsInfomationCell& cell, const kit::IndexPath& indexPath);

private:
    LumoTransferKeeper transfers_;
};
