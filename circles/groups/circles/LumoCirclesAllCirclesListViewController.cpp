/*
 * Lists the circles the user may join and keeps the list current. Pages arrive through
 * queryDataSourceIsLoadMore and parseResultWithJson into rows_, which every table method reads by
 * row index. A notification from elsewhere restarts the list at its first page, and the observer
 * for it lives from viewDidLoad to the destructor. The search item and a tapped row lead on to
 * other screens.
 */
#include "circles/groups/circles/LumoCirclesAllCirclesListViewController.h"

#include "circles/groups/circles/LumoCirclesOfJoinCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "shell/LumoViewControllerMediator.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

using foundation::Json;

LumoCirclesAllCirclesListViewController::~LumoCirclesAllCirclesListViewController()
{
    // Matches the addObserver call in viewDidLoad, which passes this as the observer's owner.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

void LumoCirclesAllCirclesListViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    lumo::circles::setUpCircleListTable(*this);
    tableView()->registerClass<LumoCirclesOfJoinCell>(kReuseIdentifier);

    // shared_from_this needs a shared_ptr that already owns the screen, so this set-up belongs in
    // viewDidLoad and could not move to the constructor.
    auto self = std::static_pointer_cast<LumoCirclesAllCirclesListViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kSearchItemType)}, self));
    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoCirclesOfJoinCell::kNotificationRefreshAllCirclesList,
        [weak = std::weak_ptr(self)](const foundation::Notification&) {
            // The observer holds the screen weakly: a strong pointer in the notification centre
            // would keep the screen alive, and its destructor, which removes the observer, would
            // never run.
            if (auto screen = weak.lock())
                screen->RefreshAllCirclesList();
        },
        {}, this);
}

void LumoCirclesAllCirclesListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoCirclesRequestManager::getCirclesQueryAvailableGroupsWithPageNumber(
            page, std::move(success), std::move(failure)));
    });
}

void LumoCirclesAllCirclesListViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // fromDictionary turns each element into a row that carries both the parsed circle, used for
    // cells and heights, and the dictionary handed to the detail.
    takePage(json, isLoadMore, rows_, LumoCirclesListRow::fromDictionary);
}

void LumoCirclesAllCirclesListViewController::RefreshAllCirclesList() { queryDataSourceIsLoadMore(false); }

void LumoCirclesAllCirclesListViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kSearchItemType)
        return;
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // No groupId is sent, so the search covers all circles instead of the topics of one.
    auto search = LumoViewControllerMediator::shareInstance().mediator_viewControllerForSearchViewWithInfo(
        Json{{"searchFlag", "group"}});
    // The mediator may return no screen, in which case the tap has no effect.
    if (search)
        navigation->pushViewController(search, true);
}

long LumoCirclesAllCirclesListViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(rows_.size());
}

std::shared_ptr<kit::TableViewCell> LumoCirclesAllCirclesListViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<LumoCirclesOfJoinCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    cell->setCellType(LumoCirclesOfJoinCell::kCellTypeJoinable);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    if (static_cast<std::size_t>(indexPath.row) < rows_.size())
        cell->setInfo(rows_[static_cast<std::size_t>(indexPath.row)].info);
    return cell;
}

std::optional<double> LumoCirclesAllCirclesListViewController::heightForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // A row index that no longer exists gets height 0 instead of reading past the end of rows_.
    if (static_cast<std::size_t>(indexPath.row) >= rows_.size())
        return 0.0;
    // The height depends on the circle's content, so it is computed per row. The info is
    // dereferenced without a test: each entry in rows_ must have one.
    return LumoCirclesOfJoinCell::getCellHeightWithInfo(*rows_[static_cast<std::size_t>(indexPath.row)].info);
}

void LumoCirclesAllCirclesListViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // currentDictionary is asked for at the moment of the tap, not when the cell was filled.
    if (static_cast<std::size_t>(indexPath.row) < rows_.size())
        lumo::circles::openCircleDetail(*this, rows_[static_cast<std::size_t>(indexPath.row)].currentDictionary());
}
