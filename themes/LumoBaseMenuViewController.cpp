/*
 * Runs a refreshable list under a scrolling menu, where the chosen menu item decides which list is
 * shown. createMenuViewWithMenuInfos builds the menu and starts the first query, and
 * clickMenuButton changes item, taking the list from the cache when it is there and asking for it
 * otherwise. Queries made through queryMenuPage end in the success or failure handler, which
 * unlocks the menu before passing on to the list base. The current id, the load flag and the
 * cached lists tie these steps together.
 */
#include "themes/LumoBaseMenuViewController.h"

#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"

#include <utility>

namespace {

const bool lumoBaseMenuViewControllerRegistered = (foundation::registerClasses<LumoBaseMenuViewController>(), true);

} // namespace

std::shared_ptr<LumoBaseMenuViewController> LumoBaseMenuViewController::self()
{
    // shared_from_this needs a shared_ptr that already owns the screen, so this cannot be called
    // from a constructor.
    return std::static_pointer_cast<LumoBaseMenuViewController>(shared_from_this());
}

// The id's JSON text is the key, so the number 12 is filed under "12".
std::string LumoBaseMenuViewController::cacheKey(const foundation::Number& id) { return id.toJson().dump(); }

void LumoBaseMenuViewController::setMenuCanTouch(bool canTouch)
{
    if (menuView_)
        menuView_->setCanTouch(canTouch);
}

void LumoBaseMenuViewController::keepTransfer(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoBaseMenuViewController::viewDidLoad()
{
    (void)lumoBaseMenuViewControllerRegistered;
    setIsShowTopButton(true);
    RefreshTableViewController::viewDidLoad();
    dataSourcesCache_.clear();
}

// Returns null for an empty list of infos, after ending the load with no content, so callers have
// to check the result.
std::shared_ptr<LumoScrollMenuView> LumoBaseMenuViewController::createMenuViewWithMenuInfos(const MenuInfos& menuInfos)
{
    menuInfos_ = menuInfos;
    awaitingMenu_ = false;
    if (menuInfos_.empty()) {
        endWithoutContent();
        return nullptr;
    }
    menuId_ = menuInfos_.front() ? menuInfos_.front()->id : foundation::Number();
    auto menu = LumoScrollMenuView::initWithColumnInfos(menuInfos_);
    UIViewFrame::setOrigin(*menu, {0, 0});
    menu->setMenuDelegate(self());
    view()->addSubview(menu);
    // The table gives up the menu's height at its top and keeps its bottom edge: y 0 and height
    // 600 with a menu of 44 become y 44 and height 556.
    if (tableView()) {
        const double menuHeight = UIViewFrame::height(*menu);
        const kit::Rect frame = tableView()->frame();
        tableView()->setFrame({frame.x(), frame.y() + menuHeight, frame.width(), frame.height() - menuHeight});
    }
    menuView_ = menu;
    // Locked before the query starts, so that an answer arriving at once can unlock it and not be
    // overruled afterwards.
    setMenuCanTouch(false);
    queryDataSourceIsLoadMore(false);
    return menu;
}

void LumoBaseMenuViewController::clickMenuButton(
    kit::Button&, unsigned long, const std::shared_ptr<LumoScrollMenuInfo>& menuInfo)
{
    if (!menuInfo)
        return;
    if (pageTransfer_ && !pageTransfer_->isFinished() && !pageTransfer_->isCancelled()) {
        // A page of the item left would land in the new item's list.
        pageTransfer_->cancel();
        loadInFlight_ = false;
        // Called for both kinds of load, since the cancelled page may have been a refresh or a
        // further page.
        doneLoadingTableViewData(true);
        doneLoadingTableViewData(false);
    }
    // This has to come before menuId_ changes and the rows are cleared, because it files the old
    // rows under the old id.
    if (cachesLists && !dataSourcesCache_.contains(cacheKey(menuId_)))
        dataSourcesCache_[cacheKey(menuId_)] = CachedList{dataSources, pageNumber()};
    menuId_ = menuInfo->id;
    dataSources.clear();
    if (tableView())
        tableView()->reloadData();

    const auto cached = cachesLists ? dataSourcesCache_.find(cacheKey(menuId_)) : dataSourcesCache_.end();
    if (cached != dataSourcesCache_.end()) {
        dataSources = cached->second.rows;
        // The page number comes back with the rows, so after a list cached at page 3 the next load
        // asks for page 4.
        setPageNumber(cached->second.pageNumber);
        if (tableView())
            tableView()->reloadData();
        dealWithDataSource(dataSources, false);
        return;
    }
    setMenuCanTouch(false);
    if (tableView() && tableView()->tableFooterView())
        tableView()->tableFooterView()->setHidden(true);
    requestForTheFirstTime();
}

void LumoBaseMenuViewController::queryMenuPage(bool isLoadMore, const PageRequest& request)
{
    // Loading more from page 2 asks for page 3; any other load starts again at page 1.
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
    // The callbacks hold the screen weakly, so an answer that comes after the screen is gone is
    // dropped.
    std::weak_ptr<LumoBaseMenuViewController> weak = self();
    auto success = [weak, isLoadMore](const foundation::Json& answer) {
        if (auto screen = weak.lock())
            screen->successResultWithJson(answer, isLoadMore);
    };
    auto failure = [weak, isLoadMore](const net::Error&, bool) {
        if (auto screen = weak.lock())
            screen->failureResultIsLoadMore(isLoadMore);
    };
    // Set before the request is made, so a callback that runs at once can clear it and have that
    // last.
    loadInFlight_ = true;
    pageTransfer_ = request(pageNumber(), std::move(success), std::move(failure));
    keepTransfer(pageTransfer_);
}

void LumoBaseMenuViewController::endWithoutContent()
{
    // An empty object takes the ordinary success path, so the flag, the menu and the list base are
    // settled as after a real answer.
    successResultWithJson(foundation::Json::object(), false);
}

void LumoBaseMenuViewController::successResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // Cleared before the base handler runs, so that a new load started from there keeps its own
    // flag.
    loadInFlight_ = false;
    setMenuCanTouch(true);
    RefreshTableViewController::successResultWithJson(json, isLoadMore);
}

void LumoBaseMenuViewController::failureResultIsLoadMore(bool isLoadMore)
{
    loadInFlight_ = false;
    setMenuCanTouch(true);
    RefreshTableViewController::failureResultIsLoadMore(isLoadMore);
}

void LumoBaseMenuViewController::reloadTableViewDataSourceIsLoadMore(bool isLoadMore)
{
    if (foundation::RunLoop::isMainThread()) {
        RefreshTableViewController::reloadTableViewDataSourceIsLoadMore(isLoadMore);
        return;
    }
    // The list base queued its indicator's start before this; once the menu has been dealt with
    // and nothing is loading, nothing else would stop it.
    std::weak_ptr<LumoBaseMenuViewController> weak = self();
    // The flags are read when this block runs on the main queue, not when it is queued, so a load
    // begun in between keeps its indicator.
    foundation::DispatchQueue::main().async([weak] {
        auto screen = weak.lock();
        if (screen && !screen->awaitingMenu_ && !screen->loadInFlight_ && screen->activityIndicatorView())
            screen->activityIndicatorView()->stopAnimating();
    });
}

// No rows by default, so the table has no cell to ask for; a subclass that returns rows has to
// supply cellForRow and heightForRow as well.
long LumoBaseMenuViewController::numberOfRows(kit::TableView&, long) { return 0; }

std::optional<double> LumoBaseMenuViewController::heightForRow(kit::TableView&, const kit::IndexPath&) { return 0.0; }

std::shared_ptr<kit::TableViewCell> LumoBaseMenuViewController::cellForRow(kit::TableView&, const kit::IndexPath&)
{
    return nullptr;
}
