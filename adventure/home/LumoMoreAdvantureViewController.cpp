/*
 * Shows games in a paged list and opens the details screen of the one tapped. queryPage supplies
 * the page number and the reply callbacks, parseResultWithJson turns a reply into records in
 * advantureInfos, and the table methods read rows from that list alone.
 */
#include "adventure/home/LumoMoreAdvantureViewController.h"

#include "adventure/LumoSharedRequestForAdvanture.h"
#include "adventure/home/LumoAdvantureDetailsViewController.h"
#include "adventure/home/LumoMoreAdvantureCell.h"
#include "adventure/records/LumoAdvantureInfo.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/NavigationController.h"

#include <algorithm>

namespace {

// The comma expression runs the registration during static initialisation and leaves true as the
// value.
const bool lumoMoreAdvantureViewControllerRegistered =
    (foundation::registerClasses<LumoMoreAdvantureViewController>(), true);

} // namespace

void LumoMoreAdvantureViewController::viewDidLoad()
{
    (void)lumoMoreAdvantureViewControllerRegistered;
    // Both switches are set before the base viewDidLoad, so they are in place when its set-up
    // runs.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("更多关卡"));
}

void LumoMoreAdvantureViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoSharedRequestForAdvanture::GetMoreAdvantureListWithPageNumber(
            page, std::move(success), std::move(failure)));
    });
}

void LumoMoreAdvantureViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, advantureInfos, LumoAdvantureInfo::initWithDictionary);
}

long LumoMoreAdvantureViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(advantureInfos.size());
}

std::optional<double> LumoMoreAdvantureViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoMoreAdvantureCell::height();
}

std::shared_ptr<kit::TableViewCell> LumoMoreAdvantureViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // The table needs a cell in any case, so a row outside the list or with a null record gets a
    // plain one.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= advantureInfos.size()
        || !advantureInfos[static_cast<std::size_t>(indexPath.row)])
        return std::make_shared<kit::TableViewCell>();
    return LumoMoreAdvantureCell::initWithAdvantureInfo(*advantureInfos[static_cast<std::size_t>(indexPath.row)]);
}

void LumoMoreAdvantureViewController::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath)
{
    // Done before the checks, so the highlight goes away even when nothing opens.
    tableView.deselectRow(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= advantureInfos.size())
        return;
    const auto& info = advantureInfos[static_cast<std::size_t>(indexPath.row)];
    auto* navigation = navigationController();
    if (!info || !navigation)
        return;
    auto details = LumoAdvantureDetailsViewController::initWithAdvantureId(info->advantureId);
    // Set before the push, so the screen already has its title and this choice when it appears.
    details->hidesMoreAdvantureButton = true;
    details->setTitle(info->advantureName.str());
    navigation->pushViewController(details, true);
}
