/*
 * Drives a paged table of assessment cards, leaving the list type and the action on a tap to
 * subclasses. queryDataSourceIsLoadMore requests a page, parseResultWithJson turns the answer into
 * records in the inherited dataSources, and the table methods read them back by row through
 * assessmentInfoAt. Row count and row lookup both rest on dataSources, so an index means the same
 * entry in each of them.
 */
#include "assessment/home/LumoAssessmentListPageViewController.h"

#include "assessment/home/LumoAssessmentHomeViewCell.h"

#include "api/LumoNewAssessmentRequestManager.h"

#include "platform/kit/lists/TableView.h"

#include <utility>

// Each row has an identifier of its own, such as "allAssessmentListCell3" for row 3, so a cell is
// reused only for the same row index.
std::string LumoAssessmentListPageViewController::cellIdentifierForRow(long row)
{
    return "allAssessmentListCell" + std::to_string(row);
}

// Does nothing by default; a subclass overrides it to react to a tap.
void LumoAssessmentListPageViewController::openAssessment(const std::shared_ptr<LumoAssessmentHomeListInfo>&) { }

// Entries of another type are left out, so a position in this result need not be the table's row.
// Use assessmentInfoAt for a row.
std::vector<std::shared_ptr<LumoAssessmentHomeListInfo>> LumoAssessmentListPageViewController::assessmentInfos() const
{
    std::vector<std::shared_ptr<LumoAssessmentHomeListInfo>> records;
    records.reserve(dataSources.size());
    for (const auto& object : dataSources)
        if (auto record = std::dynamic_pointer_cast<LumoAssessmentHomeListInfo>(object))
            records.push_back(std::move(record));
    return records;
}

// Gives null for a row outside the list and for an entry that is not an assessment record; callers
// have to allow for both.
std::shared_ptr<LumoAssessmentHomeListInfo> LumoAssessmentListPageViewController::assessmentInfoAt(long row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= dataSources.size())
        return nullptr;
    return std::dynamic_pointer_cast<LumoAssessmentHomeListInfo>(dataSources[static_cast<std::size_t>(row)]);
}

void LumoAssessmentListPageViewController::viewDidLoad()
{
    // Both refresh switches are set before the base class loads, while the table is touched only
    // after that.
    setShowsPushToRefresh(true);
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(true);
    tableView()->setBackgroundColor(kListBackground);
    // The inset is read, changed and written back so that the other three edges keep their values.
    auto inset = tableView()->contentInset();
    inset.bottom = kBottomInset;
    tableView()->setContentInset(inset);
}

void LumoAssessmentListPageViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The list type is read now and captured by value, so the request function does not refer to
    // this screen. Page number and callbacks come from queryPage.
    queryPage(isLoadMore, [type = assessmentListType()](std::int64_t page, PageSuccess success, PageFailure failure) {
        LumoNewAssessmentRequestManager::GetAssessmentListWithType(type, page, std::move(success), std::move(failure));
    });
}

void LumoAssessmentListPageViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, dataSources, LumoAssessmentHomeListInfo::assessmentHomeListInfoWithDictionary);
}

long LumoAssessmentListPageViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(dataSources.size());
}

std::optional<double> LumoAssessmentListPageViewController::heightForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // A null record is accepted here and gets the height of an empty card, so each counted row has
    // a height.
    return LumoAssessmentHomeViewCell::getCellHeightWithModel(assessmentInfoAt(indexPath.row));
}

std::shared_ptr<kit::TableViewCell> LumoAssessmentListPageViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    const std::string identifier = cellIdentifierForRow(indexPath.row);
    auto cell = std::dynamic_pointer_cast<LumoAssessmentHomeViewCell>(table.dequeueReusableCell(identifier));
    if (!cell)
        cell = LumoAssessmentHomeViewCell::initWithStyle(kit::TableViewCellStyle::Default, identifier);
    // The record is set on reused cells too, since the entry at this row may have changed after a
    // refresh.
    cell->setModel(assessmentInfoAt(indexPath.row));
    return cell;
}

void LumoAssessmentListPageViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The row is deselected first, so no selection remains even if there is no record to open.
    table.deselectRow(indexPath, true);
    if (auto record = assessmentInfoAt(indexPath.row))
        openAssessment(record);
}
