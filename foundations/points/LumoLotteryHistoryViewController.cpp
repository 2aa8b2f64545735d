/*
 * Fills a paged table with the user's past draws. The list base asks for a page through
 * queryDataSourceIsLoadMore and hands the answer to parseResultWithJson, which turns it into
 * records in dataSources. The table callbacks read those records through recordAt, both to measure
 * a row and to fill it, so the two agree on what a row shows.
 */
#include "foundations/points/LumoLotteryHistoryViewController.h"

#include "foundations/points/LumoLotteryHistoryTableViewCell.h"

#include "api/LumoSharedRequestForLottery.h"
#include "api/LumoTransfer.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/View.h"

#include <algorithm>
#include <vector>

namespace {
const bool lumoLotteryHistoryViewControllerRegistered =
    (foundation::registerClasses<LumoLotteryHistoryViewController>(), true);
} // namespace

LumoLotteryHistoryViewController::LumoLotteryHistoryViewController()
    : transfers_(std::make_shared<LumoTransferKeeper>())
{
    (void)lumoLotteryHistoryViewControllerRegistered;
    setShowsPushToRefresh(true);
    setShowsPullToRefresh(true);
}

LumoLotteryHistoryViewController::~LumoLotteryHistoryViewController() = default;

// The elements of dataSources are cast at run time, so an element of another type gives null, just
// as a row out of range does. The cell takes null and shows empty labels.
std::shared_ptr<LumoActivityManagerItemInfo> LumoLotteryHistoryViewController::recordAt(long row) const
{
    if (row < 0 || std::size_t(row) >= dataSources.size())
        return nullptr;
    return std::dynamic_pointer_cast<LumoActivityManagerItemInfo>(dataSources[std::size_t(row)]);
}

void LumoLotteryHistoryViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("抽奖历史"));
    tableView()->registerClass<LumoLotteryHistoryTableViewCell>(kCellIdentifier);
    tableView()->setTableFooterView(std::make_shared<kit::View>(kit::Rect{0, 0, 0, 0}));
}

void LumoLotteryHistoryViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The closure holds the keeper weakly so that it does not prolong the keeper's life, since the
    // requests are cancelled when the keeper goes with the screen. If the keeper has already gone,
    // the new transfer is simply not kept.
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    queryPage(isLoadMore, [transfers](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForLottery::GetAwardHistoryWithPageNum(
            foundation::Value(page), std::move(success), std::move(failure));
        if (auto held = transfers.lock())
            held->keep(std::move(transfer));
    });
}

void LumoLotteryHistoryViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, dataSources, LumoActivityManagerItemInfo::subjectInfoWithDictionary);
}

long LumoLotteryHistoryViewController::numberOfSections(kit::TableView&)
{
    return 1;
}

long LumoLotteryHistoryViewController::numberOfRows(kit::TableView&, long)
{
    return long(dataSources.size());
}

std::optional<double> LumoLotteryHistoryViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto record = recordAt(indexPath.row);
    // The template cell is filled by the same setItemInfo as the visible one, so a change to the
    // cell's content changes the measured height too. The record is captured by reference, which
    // requires the closure to run before this call returns.
    return table.heightForCellWithIdentifier(kCellIdentifier, indexPath, [&record](kit::TableViewCell& cell) {
        if (auto* lottery = dynamic_cast<LumoLotteryHistoryTableViewCell*>(&cell))
            lottery->setItemInfo(record);
    });
}

std::shared_ptr<kit::TableViewCell> LumoLotteryHistoryViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoLotteryHistoryTableViewCell>(
        table.dequeueReusableCell(kCellIdentifier, indexPath));
    // Covers a dequeue that gives no cell or one of another class, so the table gets a usable cell
    // either way.
    if (!cell)
        cell = std::make_shared<LumoLotteryHistoryTableViewCell>(kit::TableViewCellStyle::Default, kCellIdentifier);
    cell->setItemInfo(recordAt(indexPath.row));
    return cell;
}

bool LumoLotteryHistoryViewController::shouldHighlightRow(kit::TableView&, const kit::IndexPath&)
{
    return false;
}

// Answering no index path refuses the selection; together with shouldHighlightRow a touch leaves
// the row unchanged.
std::optional<kit::IndexPath> LumoLotteryHistoryViewController::willSelectRow(kit::TableView&, const kit::IndexPath&)
{
    return std::nullopt;
}
