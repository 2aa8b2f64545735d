#pragma once

// The base of the theme and column pages: a paged list under a horizontal menu whose chosen item
// decides what the list shows. The subclass fetches the menu items and hands them to
// createMenuViewWithMenuInfos, which chooses the first item and asks for its first page; the
// list base's own first load, which comes before any menu, asks for nothing.
//
// A list already loaded is kept per item, with the page it had reached, when the user first
// leaves that item; coming back shows it again without a request, and loading more continues
// from that page. An entry, once kept, is not replaced.
//
// A screen that ends without content (no menu, an unknown kind of content, an item without an
// id) calls endWithoutContent: the first-load indicator stops and the empty state shows.
#include "ui/lists/LumoScrollMenuView.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LumoBaseMenuViewController : public RefreshTableViewController, public LumoMenuScrollViewDelegate {
    LUMO_OBJECT_WITH_BASE(LumoBaseMenuViewController, "LumoBaseMenuViewController", RefreshTableViewController)

public:
    using MenuInfos = LumoScrollMenuView::MenuInfos;
    using Rows = std::vector<std::shared_ptr<foundation::Object>>;

    // The list of an item as it stood when the user first left it, and the page it had reached.
    struct CachedList {
        Rows rows;
        std::int64_t pageNumber = 1;
    };

    LumoBaseMenuViewController() = default;

    const std::shared_ptr<LumoScrollMenuView>& menuView() const { return menuView_; }
    const MenuInfos& menuInfos() const { return menuInfos_; }
    // The id of the chosen item; sent with the subclasses' list requests.
    const foundation::Number& menuId() const { return menuId_; }
    const std::map<std::string, CachedList>& dataSourcesCache() const { return dataSourcesCache_; }
    const Rows& rows() const { return dataSources; }

    void viewDidLoad() override;

    // Builds the menu, chooses its first item and asks for that item's first page; with no
    // items, ends in the empty state and answers null.
    std::shared_ptr<LumoScrollMenuView> createMenuViewWithMenuInfos(const MenuInfos& menuInfos);

    // Switches the list to the tapped item (the menu sends it only for another item, and only
    // while it answers taps).
    void clickMenuButton(
        kit::Button& button, unsigned long type, const std::shared_ptr<LumoScrollMenuInfo>& menuInfo) override;

    // Both make the menu answer taps again before the list base's step.
    void successResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void failureResultIsLoadMore(bool isLoadMore) override;
    // The list base's first load, off the main thread, asks for nothing: the menu's answer does.
    void reloadTableViewDataSourceIsLoadMore(bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    // A page request: the page, then the callbacks that end in the success or failure step.
    using PageRequest = std::function<LumoNetworkRequest::Transfer(
        std::int64_t page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure)>;
    // Sets the page number (1, or the next one when loading more) and sends the request, which
    // is cancelled when the screen goes or a switch of item starts another first page.
    void queryMenuPage(bool isLoadMore, const PageRequest& request);
    // Keeps a request of the screen's own (menu, suggestions) to cancel when the screen goes.
    void keepTransfer(LumoNetworkRequest::Transfer transfer);
    // Ends a load that has nothing to ask: the empty first page.
    void endWithoutContent();
    // True from viewDidLoad until the menu is made or the subclass gives up waiting for it.
    bool awaitingMenu() const { return awaitingMenu_; }
    void setAwaitingMenu(bool awaiting) { awaitingMenu_ = awaiting; }
    // False for screens that keep their rows elsewhere: every switch then asks for page 1.
    bool cachesLists = true;

private:
    std::shared_ptr<LumoBaseMenuViewController> self();
    static std::string cacheKey(const foundation::Number& id);
    void setMenuCanTouch(bool canTouch);

    std::shared_ptr<LumoScrollMenuView> menuView_;
    MenuInfos menuInfos_;
    foundation::Number menuId_;
    std::map<std::string, CachedList> dataSourcesCache_;
    bool awaitingMenu_ = true;
    bool loadInFlight_ = false;
    LumoNetworkRequest::Transfer pageTransfer_;
    LumoTransferKeeper transfers_;
};
