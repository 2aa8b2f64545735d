/*
 * Fetches pages of topicals into one list and shows them as picture tiles. A load begins in
 * queryDataSourceIsLoadMore, which hands its request to queryThemePage; parseResultWithJson then
 * builds a new list from the answer and swaps it in. The row count, heights and cells are all
 * worked out from that list together with interfaceType, so the three must agree on how tiles fall
 * into rows.
 */
#include "themes/LumoBaseThemeViewController.h"

#include "foundations/themes/LumoThemeCell.h"
#include "themes/LumoThemeDetailsViewController.h"

#include "api/LumoSharedRequestForTheme.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

#include <utility>

namespace {

const bool lumoBaseThemeViewControllerRegistered = (foundation::registerClasses<LumoBaseThemeViewController>(), true);

} // namespace

void LumoBaseThemeViewController::viewDidLoad()
{
    (void)lumoBaseThemeViewControllerRegistered;
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    // This needs the table made by the base's viewDidLoad. The table moves down by the bar's
    // height and loses as much, so its bottom edge stays put: a table at 0 and 600 high under a
    // bar of 40 ends at 40 and 560 high.
    if (!hidesHeaderView) {
        headerView_ = LumoThemeCountHeaderView::initWithCount(themesCount);
        const kit::Rect bar = headerView_->frame();
        headerView_->setFrame({0, 0, bar.width(), bar.height()});
        view()->addSubview(headerView_);
        const kit::Rect table = tableView()->frame();
        tableView()->setFrame({table.minX(), table.minY() + bar.height(), table.width(), table.height() - bar.height()});
    }
    selectStyleNone(true);
}

void LumoBaseThemeViewController::queryThemePage(bool isLoadMore, PageRequest request)
{
    // A list at page 3 asks for page 4 when loading more, and for page 1 otherwise.
    const std::int64_t page = isLoadMore ? pageNumber() + 1 : 1;
    setPageNumber(page);
    transfers_.keep(request(page, pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void LumoBaseThemeViewController::finishWithoutRequest()
{
    // The empty object has neither `size` nor `result`, so it carries no count and no topicals.
    setPageNumber(1);
    successResultWithJson(foundation::Json::object(), false);
}

void LumoBaseThemeViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Text param = requestParam;
    queryThemePage(isLoadMore, [param](long long page, auto success, auto failure) {
        return LumoSharedRequestForTheme::GetThemeSeriesListWithType(
            LumoThemeInfo::kTypeTopical, param, page, std::move(success), std::move(failure));
    });
}

void LumoBaseThemeViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // Loading more starts from a copy of the pointers, not of the topicals: 20 shown and 20
    // answered give a new list of 40.
    const foundation::JsonReader answer(json);
    // Cells made earlier keep the list they were given.
    auto next = isLoadMore ? std::make_shared<ThemeInfos>(*themeInfos_) : std::make_shared<ThemeInfos>();
    if (headerView_ && answer.contains("size") && !answer["size"].isNothing())
        headerView_->setCount(answer["size"].integerValue());
    const auto& result = answer["result"].arrayValue();
    for (const auto& topical : result)
        next->push_back(LumoThemeInfo::initWithDictionary(topical));
    // The swap comes before dealWithDataSource, so rows asked for from then on are counted in the
    // new list.
    themeInfos_ = std::move(next);
    dealWithDataSource(result, isLoadMore);
}

long LumoBaseThemeViewController::numberOfRows(kit::TableView&, long)
{
    // Other types round up to whole rows: five tiles make three rows, the last with one tile.
    const auto count = static_cast<long>(themeInfos_->size());
    // A topical list shows all its tiles as one grid in its first row.
    if (interfaceType == LumoThemeInfo::kTypeTopical)
        return count > 0 ? 1 : 0;
    return (count + 1) / 2;
}

std::optional<double> LumoBaseThemeViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    return LumoThemeCell::heightWithThemeInfos(themeInfos_->size(), indexPath.row, interfaceType);
}

std::shared_ptr<kit::TableViewCell> LumoBaseThemeViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // The cell gets a read-only share of the list, which stays alive for it after themeInfos_ has
    // been replaced.
    auto cell = LumoThemeCell::initWithThemeInfos(
        std::const_pointer_cast<const ThemeInfos>(themeInfos_), indexPath.row, interfaceType);
    cell->setDelegate(std::dynamic_pointer_cast<LumoBaseThemeViewController>(shared_from_this()));
    return cell;
}

void LumoBaseThemeViewController::didClickThemeButton(kit::Button&, const std::shared_ptr<LumoThemeInfo>& themeInfo)
{
    auto* navigation = navigationController();
    if (!navigation || !themeInfo)
        return;
    navigation->pushViewController(LumoThemeDetailsViewController::initWithInterfaceType(interfaceType, themeInfo->id), true);
}
