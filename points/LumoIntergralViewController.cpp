/*
 * Supplies the paging base class with a request and a parser, and the table with rows. A query
 * goes out through queryPage, its answer comes to parseResultWithJson, and that updates the row
 * list before reporting to dealWithDataSource. The table methods read the same list.
 */
#include "points/LumoIntergralViewController.h"

#include "points/LumoIntergralCell.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/session/LoginResultInfo.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"

namespace {
// The comma expression registers the class while static objects are initialised, which lets it be
// created by name. The constructor mentions the constant so that it counts as used.
const bool lumoIntergralViewControllerRegistered = (foundation::registerClasses<LumoIntergralViewController>(), true);
} // namespace

LumoIntergralViewController::LumoIntergralViewController()
{
    (void)lumoIntergralViewControllerRegistered;
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

void LumoIntergralViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    // Looked up after the base class has loaded the view. The footer and its line are each tested,
    // as either may be null.
    auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*tableView());
    if (footer && footer->footerViewLine())
        footer->footerViewLine()->setHidden(true);
    tableView()->setBackgroundColor(kBackgroundColor);
}

void LumoIntergralViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value userId(LoginResultInfo::sharedLoginResult()->userId);
    // Held weakly, so the request closure does not extend the keeper's life. Once the keeper has
    // gone, the transfer is not handed on.
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    queryPage(isLoadMore, [userId, transfers](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer =
            LumoSharedRequestForPersonal::GetIntergralWithUserId(userId, page, std::move(success), std::move(failure));
        if (auto kept = transfers.lock())
            kept->keep(std::move(transfer));
    });
}

void LumoIntergralViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A refresh, or the first page of all, starts an empty list; loading more appends. Ten rows
    // plus a page of four make 14, while a refresh that brings ten leaves ten.
    if (!isLoadMore || !integralAccountingItemInfos_)
        integralAccountingItemInfos_.emplace();
    // Replaced by each page, also when loading more, so its own record list covers just that page.
    intergralInfo_ = std::make_shared<LumoIntergralInfo>(foundation::JsonReader(json)["result"].json());
    std::size_t added = 0;
    if (intergralInfo_->intergralAccountingItemInfos) {
        const auto& records = *intergralInfo_->intergralAccountingItemInfos;
        integralAccountingItemInfos_->insert(integralAccountingItemInfos_->end(), records.begin(), records.end());
        added = records.size();
    }
    // Reports the size of this page, not the total; an answer without a list counts as 0. The rows
    // are already in place by this call.
    dealWithDataSource(added, isLoadMore);
}

long LumoIntergralViewController::numberOfSections(kit::TableView&)
{
    return 1;
}

long LumoIntergralViewController::numberOfRows(kit::TableView&, long)
{
    return integralAccountingItemInfos_ ? long(integralAccountingItemInfos_->size()) : 0;
}

std::optional<double> LumoIntergralViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoIntergralCell::Height();
}

std::shared_ptr<kit::TableViewCell> LumoIntergralViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto row = std::size_t(indexPath.row);
    // A row outside the list, or one asked for before the first page, gets a blank cell instead of
    // an invalid read.
    if (!integralAccountingItemInfos_ || indexPath.row < 0 || row >= integralAccountingItemInfos_->size())
        return std::make_shared<kit::TableViewCell>();
    return LumoIntergralCell::initWithInergralInfo(*(*integralAccountingItemInfos_)[row]);
}
