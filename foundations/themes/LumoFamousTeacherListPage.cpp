/*
 * Keeps the loaded teachers in one vector that the table callbacks read by row. A page answer goes
 * through parseResultWithJson, which updates the vector before reporting the page's size to the
 * list base. A tap turns the record back into a dictionary and opens the detail screen by class
 * name.
 */
#include "foundations/themes/LumoFamousTeacherListPage.h"

#include "foundations/themes/LumoFamousTeacherCell.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoEmptyViewController.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

namespace {
const bool lumoFamousTeacherListPageRegistered = (foundation::registerClasses<LumoFamousTeacherListPage>(), true);
}

// Meant to be called from a subclass's viewDidLoad: the qualified base call bypasses virtual
// dispatch and so does not come back to the subclass. Both refresh switches are already on when
// the base's viewDidLoad runs.
void LumoFamousTeacherListPage::setUpList()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(true);
}

void LumoFamousTeacherListPage::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    if (!isLoadMore)
        teacherInfos_.clear();
    const foundation::Json& result = foundation::JsonReader(json)["result"].json();
    const auto page = LumoFamousTeacherInfo::infosWithArray(result);
    teacherInfos_.insert(teacherInfos_.end(), page.begin(), page.end());
    // Passes the size of this page, not the total: 20 teachers after an earlier 20 report 20 while
    // the table has 40 rows. A result that is not a list reports 0.
    dealWithDataSource(page.size(), isLoadMore);
}

long LumoFamousTeacherListPage::numberOfRows(kit::TableView&, long) { return long(teacherInfos_.size()); }

std::optional<double> LumoFamousTeacherListPage::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The cast turns a negative row into a huge number, so this one comparison rejects rows on
    // both sides of the range.
    if (std::size_t(indexPath.row) >= teacherInfos_.size())
        return 0.0;
    return cellForRow(table, indexPath)->frame().height();
}

std::shared_ptr<kit::TableViewCell> LumoFamousTeacherListPage::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (std::size_t(indexPath.row) >= teacherInfos_.size())
        return std::make_shared<kit::TableViewCell>();
    return LumoFamousTeacherCell::initWithFamousTeacherInfo(*teacherInfos_[std::size_t(indexPath.row)]);
}

void LumoFamousTeacherListPage::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Comes before the range check, so the highlight goes away even when no screen opens.
    table.deselectRow(indexPath, true);
    if (std::size_t(indexPath.row) >= teacherInfos_.size())
        return;
    const auto& info = teacherInfos_[std::size_t(indexPath.row)];
    foundation::Json arguments = {{"teacherInfo", info->dictionary()}};
    std::shared_ptr<kit::ViewController> details = LumoScreenMakers::makeScreen(kDetailsClassName, arguments);
    if (!details)
        details = std::make_shared<LumoEmptyViewController>();
    if (auto* navigation = navigationController())
        navigation->pushViewController(details, true);
}
