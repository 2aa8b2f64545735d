/*
 * Loads a menu first and then the themes under the chosen menu item. The menu's answer sets
 * flayType_, which from then on decides which request is sent, how its answer is read and how the
 * table is divided. Both kinds of answer end up in dataSources as LumoThemeSeriesInfo entries, so
 * one cell serves both. The flags menuFailed_ and awaitingMenu() hold back list loads until a menu
 * has come, and flayType_ must be stored before the menu view is made.
 */
#include "themes/LumoThemeViewController.h"

#include "foundations/themes/LumoThemeCell.h"
#include "foundations/themes/LumoThemeHeaderView.h"
#include "foundations/themes/LumoThemeInfo.h"
#include "foundations/themes/LumoThemeItemJSONModel.h"
#include "foundations/themes/LumoThemeSeriesInfo.h"
#include "foundations/themes/NewSeriesVo.h"
#include "themes/LumoThemeDetailsViewController.h"
#include "themes/LumoThemeSearchViewController.h"

#include "api/LumoSharedRequestForTheme.h"
#include "ui/data/NSObjectJsonModel.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <utility>

namespace {

const bool lumoThemeViewControllerRegistered = (foundation::registerClasses<LumoThemeViewController>(), true);

} // namespace

// Reads the answer into a model and gathers a menu item from each series that is not null, so
// there may be fewer items than series. An answer that cannot be read still calls success, with a
// null model or no items; failure is left to the request itself.
LumoNetworkRequest::Transfer LumoThemeViewController::getMenuInfosForRequestParam(const foundation::Text& requestParam,
    unsigned long long topicalColumnType, MenuSuccess success, LumoNetworkRequest::Failure failure)
{
    return LumoSharedRequestForTheme::GetThemeListByReqParam(requestParam,
        foundation::Value(static_cast<long long>(topicalColumnType)),
        [success = std::move(success)](const foundation::Json& answer) {
            auto model = std::dynamic_pointer_cast<LumoThemeHeadJSONModel>(
                NSObjectJsonModel::resultObjectToBeanWithClass(foundation::classOf<LumoThemeHeadJSONModel>(), answer)
                    .object());
            MenuInfos items;
            if (model && model->result && model->result->contentInfo)
                for (const auto& series : *model->result->contentInfo)
                    if (series)
                        items.push_back(series->getMenuInfo());
            if (success)
                success(model, items);
        },
        std::move(failure));
}

void LumoThemeViewController::viewDidLoad()
{
    (void)lumoThemeViewControllerRegistered;
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    LumoBaseMenuViewController::viewDidLoad();
    selectStyleNone(true);
    queryMenuInfos();
    // The page is the item's delegate, so a tap arrives in clickBarButtonItem with the same type
    // constant.
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {kSearchBarButtonType}, LumoBarButtonItem::DelegateRef(std::static_pointer_cast<LumoThemeViewController>(
                                    shared_from_this()))));
}

void LumoThemeViewController::queryMenuInfos()
{
    // Clearing the failure and marking the wait come before the request, so a pull during a retry
    // finds the menu awaited and does not ask for it a second time.
    menuFailed_ = false;
    setAwaitingMenu(true);
    // The handlers hold the page weakly, so a pending request does not keep a closed page alive.
    std::weak_ptr<LumoThemeViewController> weak = std::static_pointer_cast<LumoThemeViewController>(shared_from_this());
    keepTransfer(getMenuInfosForRequestParam(
        requestParam, interfaceType,
        [weak](const std::shared_ptr<LumoThemeHeadJSONModel>& model, const MenuInfos& items) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // Stored before the menu is built, since a load for a menu item branches on it. An
            // answer without a result leaves the old value, but then it brings no items either.
            if (model && model->result)
                screen->flayType_ = static_cast<unsigned long long>(model->result->getContentFlayType());
            screen->createMenuViewWithMenuInfos(items);
        },
        [weak](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // Nothing more can load: the empty state, and a pull asks for the menu again.
            screen->menuFailed_ = true;
            screen->setAwaitingMenu(false);
            screen->endWithoutContent();
        }));
}

void LumoThemeViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Tested before the wait: after a failure a pull asks for the menu again instead of a list,
    // and loading more does nothing because there is no menu item to load for.
    if (menuFailed_) {
        if (!isLoadMore)
            queryMenuInfos();
        return;
    }
    if (awaitingMenu())
        return;
    // An unknown flayType_ counts as no list too, in step with the table methods, which show no
    // sections for it.
    if (menuInfos().empty() || menuId().isNothing()
        || (flayType_ != ClassOrSeriesVo::kContentClass && flayType_ != ClassOrSeriesVo::kContentSeries)) {
        // No list to ask for: an empty page ends the load.
        if (isLoadMore)
            failureResultIsLoadMore(true);
        else
            endWithoutContent();
        return;
    }
    // Copied now, so the request made from the lambda keeps the menu item of this load even if
    // another is chosen meanwhile.
    const foundation::Value seriesId(menuId());
    if (flayType_ == ClassOrSeriesVo::kContentSeries) {
        const auto type = static_cast<long long>(interfaceType);
        queryMenuPage(isLoadMore, [seriesId, type](std::int64_t page, auto success, auto failure) {
            return LumoSharedRequestForTheme::GetThemeListWithType(
                type, seriesId, page, std::move(success), std::move(failure));
        });
        return;
    }
    // The class layout's list is asked for by series id and page alone; the type is not sent.
    queryMenuPage(isLoadMore, [seriesId](std::int64_t page, auto success, auto failure) {
        return LumoSharedRequestForTheme::GetThemeListSeriesId(seriesId, page, std::move(success), std::move(failure));
    });
}

void LumoThemeViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A first page replaces the entries, a further page adds to them.
    if (!isLoadMore)
        dataSources.clear();
    if (flayType_ == ClassOrSeriesVo::kContentSeries) {
        const auto& result = foundation::JsonReader(json)["result"].arrayValue();
        if (result.empty()) {
            dealWithDataSource(std::size_t{0}, isLoadMore);
            return;
        }
        // In the series layout a whole answer becomes one entry and so one table row: answers of
        // 10 and then 4 topicals give two rows, not fourteen.
        auto pageEntry = std::make_shared<LumoThemeSeriesInfo>();
        for (const auto& topical : result)
            pageEntry->themeInfos().push_back(LumoThemeInfo::initWithDictionary(topical));
        dataSources.push_back(std::move(pageEntry));
        // Passes the answer's topicals and not dataSources, which grows by one per answer however
        // many topicals the page held.
        dealWithDataSource(result, isLoadMore);
        return;
    }
    if (flayType_ == ClassOrSeriesVo::kContentClass) {
        auto model = std::dynamic_pointer_cast<LumoThemeItemJSONModel>(
            NSObjectJsonModel::resultObjectToBeanWithClass(foundation::classOf<LumoThemeItemJSONModel>(), json).object());
        if (!model || !model->result || model->result->empty()) {
            dealWithDataSource(std::size_t{0}, isLoadMore);
            return;
        }
        // Null series get no section but still count in the size reported below: 10 series with
        // one null add 9 sections and report 10.
        for (const auto& series : *model->result)
            if (series)
                dataSources.push_back(series->toThemeSeriesInfo());
        dealWithDataSource(model->result->size(), isLoadMore);
        return;
    }
    // For any other flayType_ the answer's content is ignored and an empty result is reported.
    dealWithDataSource(std::size_t{0}, isLoadMore);
}

// Gives null for an index out of range or an entry of another class, and the callers test for it.
// The negative test comes first because a cast of -1 to size_t would give a huge number.
std::shared_ptr<LumoThemeSeriesInfo> LumoThemeViewController::entryAt(long index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= dataSources.size())
        return nullptr;
    return std::dynamic_pointer_cast<LumoThemeSeriesInfo>(dataSources[static_cast<std::size_t>(index)]);
}

// The class layout has one section per series, each with one row under the series' name; the
// series layout has a single section with a row per loaded answer. Methods that look up an entry
// must pick the section or the row to match.
long LumoThemeViewController::numberOfSections(kit::TableView&)
{
    if (flayType_ == ClassOrSeriesVo::kContentClass)
        return static_cast<long>(dataSources.size());
    return flayType_ == ClassOrSeriesVo::kContentSeries ? 1 : 0;
}

long LumoThemeViewController::numberOfRows(kit::TableView&, long)
{
    if (flayType_ == ClassOrSeriesVo::kContentClass)
        return 1;
    return flayType_ == ClassOrSeriesVo::kContentSeries ? static_cast<long>(dataSources.size()) : 0;
}

std::optional<double> LumoThemeViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // In the class layout the row is always 0, so the section finds the entry; in the series
    // layout it is the other way round.
    const auto entry = entryAt(flayType_ == ClassOrSeriesVo::kContentClass ? indexPath.section : indexPath.row);
    if (!entry || flayType_ == ClassOrSeriesVo::kContentNone)
        return 0.0;
    // The last two arguments must equal those cellForRow gives the cell, or the row's height would
    // be worked out for a different layout.
    return LumoThemeCell::heightWithThemeInfos(entry->themeInfos().size(), 0, LumoThemeInfo::kTypeTopical);
}

// The pointer given to the cell points at the entry's list but owns the entry, so the list
// outlives a refresh that clears dataSources while the cell is still on screen.
std::shared_ptr<kit::TableViewCell> LumoThemeViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto entry = entryAt(flayType_ == ClassOrSeriesVo::kContentClass ? indexPath.section : indexPath.row);
    if (!entry || flayType_ == ClassOrSeriesVo::kContentNone)
        return nullptr;
    // The cell shares the entry's list.
    auto cell = LumoThemeCell::initWithThemeInfos(
        LumoThemeCell::SharedThemeInfos(entry, &entry->themeInfos()), 0, LumoThemeInfo::kTypeTopical);
    cell->setDelegate(std::static_pointer_cast<LumoThemeViewController>(shared_from_this()));
    return cell;
}

std::optional<double> LumoThemeViewController::heightForHeader(kit::TableView&, long section)
{
    const auto entry = flayType_ == ClassOrSeriesVo::kContentClass ? entryAt(section) : nullptr;
    if (!entry)
        return 0.0;
    // Builds a header just to measure it, so the height follows the same title that viewForHeader
    // shows.
    return LumoThemeHeaderView::initWithTitle(entry->seriesName().str())->frame().height();
}

std::shared_ptr<kit::View> LumoThemeViewController::viewForHeader(kit::TableView&, long section)
{
    const auto entry = flayType_ == ClassOrSeriesVo::kContentClass ? entryAt(section) : nullptr;
    if (!entry)
        return nullptr;
    return LumoThemeHeaderView::initWithTitle(entry->seriesName().str());
}

std::optional<double> LumoThemeViewController::heightForFooter(kit::TableView&, long section)
{
    // The footer is a gap between sections, so the last one has none: with 3 sections, 0 and 1 get
    // it, while section 2 gives 3 >= 3 and a height of 0.
    if (flayType_ != ClassOrSeriesVo::kContentClass || section + 1 >= static_cast<long>(dataSources.size()))
        return 0.0;
    return kSectionFooterHeight;
}

std::shared_ptr<kit::View> LumoThemeViewController::viewForFooter(kit::TableView&, long section)
{
    // The same test as in heightForFooter; change both together, or a gap would lose its colour or
    // a view would get no height.
    if (flayType_ != ClassOrSeriesVo::kContentClass || section + 1 >= static_cast<long>(dataSources.size()))
        return nullptr;
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, kSectionFooterHeight});
    footer->setBackgroundColor(kSectionFooterColor);
    return footer;
}

void LumoThemeViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != static_cast<unsigned long>(kSearchBarButtonType))
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(LumoThemeSearchViewController::initWithInterfaceType(interfaceType), true);
}

void LumoThemeViewController::didClickThemeButton(kit::Button&, const std::shared_ptr<LumoThemeInfo>& themeInfo)
{
    auto* navigation = navigationController();
    // Checked here because the theme's id is read just below.
    if (!navigation || !themeInfo)
        return;
    navigation->pushViewController(
        LumoThemeDetailsViewController::initWithInterfaceType(interfaceType, themeInfo->id), true);
}
