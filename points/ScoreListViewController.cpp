/*
 * Runs a refreshable list for the logged-in user and leaves the request and the storage of records
 * to hooks such as sendRequest, appendRecord and cellForRecord. An answer passes through
 * parseResultWithJson into the records, and the row methods read them back within recordCount.
 */
#include "points/ScoreListViewController.h"

#include "app/session/LoginResultInfo.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/View.h"
#include "platform/net/Error.h"

ScoreListViewController::ScoreListViewController()
{
    setShowsPullToRefresh(true);
}

void ScoreListViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    tableView()->setTableFooterView(std::make_shared<kit::View>(kit::Rect{0, 0, 0, 0}));
    tableView()->setBackgroundColor(kBackgroundColor);
}

// The default sends nothing: it reports a failure before it returns, so the load still ends, and
// hands back a null transfer.
LumoNetworkRequest::Transfer ScoreListViewController::sendRequest(
    const foundation::Value&, LumoNetworkRequest::Success, LumoNetworkRequest::Failure failure)
{
    if (failure)
        failure(net::Error{}, true);
    return nullptr;
}

void ScoreListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value userId(LoginResultInfo::sharedLoginResult()->userId);
    transfers_->keep(sendRequest(userId, pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void ScoreListViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A first page replaces the records; a further page is added behind them.
    if (!isLoadMore)
        clearRecords();
    const foundation::JsonReader answer(json);
    for (const foundation::Json& element : answer["result"].arrayValue())
        appendRecord(element);
    dealWithDataSource(answer["result"].json(), isLoadMore);
}

long ScoreListViewController::numberOfRows(kit::TableView&, long)
{
    return long(recordCount());
}

std::optional<double> ScoreListViewController::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Builds the row's cell just to measure it, so cellForRecord must return a cell whose frame
    // already has its final height.
    auto cell = cellForRow(table, indexPath);
    return cell ? cell->frame().height() : 0;
}

std::shared_ptr<kit::TableViewCell> ScoreListViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    std::shared_ptr<kit::TableViewCell> cell;
    if (indexPath.row >= 0 && std::size_t(indexPath.row) < recordCount())
        cell = cellForRecord(std::size_t(indexPath.row));
    // An index out of range, or a record without a cell, gives a plain empty cell, so the table
    // does not receive null.
    return cell ? cell : std::make_shared<kit::TableViewCell>();
}

void ScoreListViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
}
