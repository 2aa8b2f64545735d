/*
 * Shows the contributors ranking as a refreshable table and opens a contributor's page from a row.
 * The base class drives loading: queryDataSourceIsLoadMore sends the request, parseResultWithJson
 * turns the answer into records in dataSources, and the table methods read from there.
 * configurationCell fills cells both for display and for measuring.
 */
#include "library/LumoGrassRootsTopViewController.h"

#include "foundations/library/LumoSharedRequestForGrassRoots.h"
#include "library/LumoGrassRootsPersonalViewController.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

namespace {

const bool lumoGrassRootsTopRegistered = (foundation::registerClasses<LumoGrassRootsTopViewController>(), true);

} // namespace

LumoGrassRootsTopViewController::LumoGrassRootsTopViewController() { (void)lumoGrassRootsTopRegistered; }

void LumoGrassRootsTopViewController::viewDidLoad()
{
    // Set ahead of the base viewDidLoad, so that it already finds pull-down refresh on and loading
    // of further pages off.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(false);
    RefreshTableViewController::viewDidLoad();
    tableView()->registerClass<LumoGrassRootsTopCell>(kReuseIdentifier);
    tableView()->setTableFooterView(std::make_shared<kit::View>());
    selectStyleNone(true);
}

void LumoGrassRootsTopViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The page number is ignored because the request has no paging.
    queryPage(isLoadMore, [](std::int64_t, PageSuccess success, PageFailure failure) {
        LumoSharedRequestForGrassRoots::GetGrassRootsTopWithSuccess(std::move(success), std::move(failure));
    });
}

void LumoGrassRootsTopViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // The record's factory function is handed over as the converter from a JSON entry to a row
    // object.
    takePage(json, isLoadMore, dataSources, LumoGrassRootsTopInfo::initWtihDictionary);
}

long LumoGrassRootsTopViewController::numberOfRows(kit::TableView&, long) { return long(dataSources.size()); }

std::shared_ptr<kit::TableViewCell> LumoGrassRootsTopViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoGrassRootsTopCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    if (!cell)
        cell = std::make_shared<LumoGrassRootsTopCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
    // Set on every pass, since a dequeued cell may be new or reused; the cell keeps only a weak
    // reference to the list.
    cell->delegate = std::static_pointer_cast<LumoGrassRootsTopViewController>(shared_from_this());
    configurationCell(*cell, indexPath);
    return cell;
}

std::optional<double> LumoGrassRootsTopViewController::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Measured with the same filling as the displayed cell, so height and content agree.
    return table.heightForCellWithIdentifier(kReuseIdentifier, indexPath, [this, indexPath](kit::TableViewCell& cell) {
        if (auto* row = dynamic_cast<LumoGrassRootsTopCell*>(&cell))
            configurationCell(*row, indexPath);
    });
}

void LumoGrassRootsTopViewController::configurationCell(LumoGrassRootsTopCell& cell, const kit::IndexPath& indexPath)
{
    // The negative test must come first: cast to size_t, -1 would become a huge index. A row
    // beyond the current data leaves the cell as it is.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= dataSources.size())
        return;
    if (auto info = std::dynamic_pointer_cast<LumoGrassRootsTopInfo>(dataSources[std::size_t(indexPath.row)]))
        cell.setData(*info, indexPath.row);
}

void LumoGrassRootsTopViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Comes before the checks so the highlight clears even when no page can be opened.
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= dataSources.size())
        return;
    auto info = std::dynamic_pointer_cast<LumoGrassRootsTopInfo>(dataSources[std::size_t(indexPath.row)]);
    kit::NavigationController* navigation = navigationController();
    if (!info || !navigation)
        return;
    auto personal = LumoGrassRootsPersonalViewController::initWithTopInfo(info);
    // A nickname "Ann" gives "Ann的资料分享" in the untranslated format; without a creator the name
    // part is empty.
    personal->setTitle(LumoLocalizedString::localizedFormat(
        kPersonalTitleFormat, {info->creator ? info->creator->nickName.str() : std::string()}));
    navigation->pushViewController(personal, true);
}
