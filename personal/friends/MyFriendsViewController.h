#pragma once

// The signed-in user's friends, ten a page: a header with a search bar (which filters nothing)
// and the line "以下是你的企业同事，已加的学友", one row per friend, and a footer with the total
// ("25名好友") from the first page's `totalCount`. Pull-down starts over; pull-up brings the
// next page, so every friend the footer counts can be reached. A tap opens the friend's profile.
// The answer's `list` and `totalCount` are read at its top level.
#include "personal/friends/MyFriendsInfo.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/kit/Label.h"
#include "platform/kit/text/SearchBar.h"

#include <memory>
#include <vector>

class MyFriendsViewController : public RefreshTableViewController, public kit::SearchBarDelegate {
    LUMO_OBJECT_WITH_BASE(MyFriendsViewController, "MyFriendsViewController", RefreshTableViewController)
public:
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(239, 239, 239);

    MyFriendsViewController();

    const std::vector<std::shared_ptr<MyFriendsInfo>>& myFriends() const { return myFriends_; }
    const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }
    // The total line of the footer; null before the first page.
    const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    std::shared_ptr<kit::View> CreateHeaderView();
    std::shared_ptr<kit::View> CreateFooterViewWithCount(const std::string& count);

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::vector<std::shared_ptr<MyFriendsInfo>> myFriends_;
    std::shared_ptr<kit::SearchBar> searchBar_;
    std::shared_ptr<kit::Label> countLabel_;
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();
};
