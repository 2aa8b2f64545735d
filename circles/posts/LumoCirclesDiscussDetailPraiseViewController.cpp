/*
 * Shows the users who praised one topic, page by page. queryDataSourceIsLoadMore starts the
 * request for a page, parseResultWithJson turns an answer into records in dataSources, and the
 * table methods read their rows from there. The topic id has to be in place before the first
 * request reads it, which initWithSubjectId sees to.
 */
#include "circles/posts/LumoCirclesDiscussDetailPraiseViewController.h"

#include "circles/posts/LumoCirclesDiscussDetailPraiseCell.h"
#include "circles/posts/LumoCirclesDiscussDetailPraiseInfo.h"

#include "foundations/personal/OtherPersonInfoViewController.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"

namespace {

const bool lumoPraiseListRegistered
    = (foundation::registerClasses<LumoCirclesDiscussDetailPraiseViewController>(), true);

} // namespace

std::shared_ptr<LumoCirclesDiscussDetailPraiseViewController> LumoCirclesDiscussDetailPraiseViewController::
    initWithSubjectId(const foundation::Number& subjectId)
{
    (void)lumoPraiseListRegistered;
    auto screen = std::make_shared<LumoCirclesDiscussDetailPraiseViewController>();
    screen->subejctId_ = subjectId;
    return screen;
}

void LumoCirclesDiscussDetailPraiseViewController::viewDidLoad()
{
    // Both switches are set before the base viewDidLoad, so that it finds them in place.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("已赞用户"));
    selectStyleNone(true);
    // Either the footer or its line can be missing, hence the two checks.
    if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*tableView()))
        if (footer->footerViewLine())
            footer->footerViewLine()->setHidden(true);
}

void LumoCirclesDiscussDetailPraiseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value subjectId(subejctId_);
    // queryPage supplies the page number and the two handlers; the lambda only starts the request
    // and hands the transfer to transfers_.
    queryPage(isLoadMore, [this, subjectId](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoCirclesRequestManager::GetSubjectPariseListWithSubjectId(
            subjectId, page, std::move(success), std::move(failure)));
    });
}

void LumoCirclesDiscussDetailPraiseViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A fresh load replaces the rows, a further page goes behind them: ten rows and a page of ten
    // make twenty.
    if (!isLoadMore)
        dataSources.clear();
    const auto records = LumoCirclesDiscussDetailPraiseInfo::listWithArray(foundation::JsonReader(json)["result"].json());
    for (const auto& record : records)
        dataSources.push_back(record);
    // The base gets the records of this page alone, not the whole list.
    dealWithDataSource(records, isLoadMore);
}

long LumoCirclesDiscussDetailPraiseViewController::numberOfSections(kit::TableView&) { return 1; }

long LumoCirclesDiscussDetailPraiseViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(dataSources.size());
}

std::shared_ptr<kit::TableViewCell> LumoCirclesDiscussDetailPraiseViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    auto cell = std::make_shared<LumoCirclesDiscussDetailPraiseCell>();
    // A negative row becomes a huge unsigned number and so fails the range test too. Without a
    // matching record the cell is returned unfilled.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < dataSources.size())
        if (auto record = std::dynamic_pointer_cast<LumoCirclesDiscussDetailPraiseInfo>(dataSources[row]))
            cell->setData(*record);
    return cell;
}

std::optional<double> LumoCirclesDiscussDetailPraiseViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoCirclesDiscussDetailPraiseCell::kHeight;
}

void LumoCirclesDiscussDetailPraiseViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Deselecting comes first, so the selection goes even when no profile can be opened.
    table.deselectRow(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataSources.size())
        return;
    // An entry of another type gives null here, and then nothing is pushed.
    auto record = std::dynamic_pointer_cast<LumoCirclesDiscussDetailPraiseInfo>(dataSources[row]);
    auto* navigation = navigationController();
    if (record && navigation)
        navigation->pushViewController(OtherPersonInfoViewController::initWithUserid(record->userId, record->nickName), true);
}
