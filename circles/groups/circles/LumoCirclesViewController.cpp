/*
 * Lists the user's circles in one shared screen and supplies helpers that other circle lists use.
 * Pages arrive through queryDataSourceIsLoadMore and become rows_, where a row pairs the service's
 * dictionary with the object parsed from it. Cells show the parsed object, and a tap merges its
 * status back into a copy of the dictionary for the detail screen. A refresh notification starts
 * the list again from the first page. The file also registers the circle screens by name when its
 * static variables are initialised.
 */
#include "circles/groups/circles/LumoCirclesViewController.h"

#include "circles/groups/circles/LumoCirclesAllCirclesListViewController.h"
#include "circles/groups/circles/LumoCirclesGroupBaseViewController.h"
#include "circles/groups/circles/LumoCirclesJionGroupViewController.h"
#include "circles/groups/circles/LumoCirclesOfJoinCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "shell/LumoViewControllerMediator.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TabBarItem.h"

using foundation::Json;

namespace {

// The value itself is not needed: initialising it runs registerScreens, and viewDidLoad mentions
// it so that it counts as used.
const bool lumoCirclesListsRegistered = LumoCirclesViewController::registerScreens();

// Opening the screen by name hands out the shared instance instead of a new one. The circle id
// changes only when the arguments carry one, so opening without it leaves the earlier id in place.
std::shared_ptr<kit::ViewController> makeSharedCirclesScreen(const Json& arguments)
{
    auto shared = LumoCirclesViewController::shared();
    const foundation::JsonReader given(arguments);
    if (given.contains("groupId"))
        shared->setGroupId(given["groupId"].number());
    return shared;
}

// The name of the circles page in the module configuration, or nothing.
std::optional<std::string> circlesPageName()
{
    const auto appConfig = LumoConfig::sharedConfig().appConfig();
    if (!appConfig)
        return std::nullopt;
    for (const auto& module : appConfig->moduleConfigs) {
        if (!module || module->moduleCode.str() != LumoCirclesViewController::kModuleCode)
            continue;
        for (const auto& page : module->modulePageConfgs)
            if (page && page->pageCode.str() == LumoCirclesViewController::kFunctionCode)
                return page->name.str();
        // The first module with the matching code decides. If it has no matching page, later
        // modules are not searched.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

LumoCirclesListRow LumoCirclesListRow::fromDictionary(const Json& dictionary)
{
    // The dictionary is kept beside the parsed object because the detail screen takes the
    // dictionary, including fields the parsed object may not hold.
    return {dictionary, LumoDiscussGroupInfo::groupInfoWithDictionary(dictionary)};
}

Json LumoCirclesListRow::currentDictionary() const
{
    Json circle = dictionary;
    // The stored dictionary is parsed again to learn the status it was sent with, and joinStatus
    // is written only if the object's status now differs. If the dictionary gives 0 and the object
    // says 1, the copy leaves with 1; if both say 0, it leaves as it was sent. The row's own
    // dictionary stays unchanged.
    if (info && circle.is_object() && LumoDiscussGroupInfo(dictionary).status != info->status)
        circle["joinStatus"] = info->status;
    return circle;
}

bool LumoCirclesViewController::registerScreens()
{
    foundation::registerClasses<LumoCirclesViewController, LumoCirclesAllCirclesListViewController,
        LumoCirclesJionGroupViewController, LumoCirclesGroupBaseViewController>();
    // The class is registered above as well, but name lookups that ask the makers first get the
    // shared screen from here.
    LumoScreenMakers::setScreenMaker("LumoCirclesViewController", makeSharedCirclesScreen);
    return true;
}

std::shared_ptr<LumoCirclesViewController> LumoCirclesViewController::shared()
{
    // A local static is built once, on the first call, even if several threads arrive together. It
    // holds a reference itself, so the screen outlives being popped.
    static const auto instance = std::make_shared<LumoCirclesViewController>();
    return instance;
}

LumoCirclesViewController::~LumoCirclesViewController()
{
    // Matches the owner pointer passed to addObserver in viewDidLoad; the two must stay the same
    // for the removal to find the observer.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

void lumo::circles::setUpCircleListTable(RefreshTableViewController& screen)
{
    screen.selectStyleNone(true);
    const auto& table = screen.tableView();
    if (!table)
        return;
    table->setBackgroundColor(graphics::Color::rgb(238, 238, 238));
    double height = kit::Screen::main().size().height - RefreshTableViewController::kBarsHeight
        - RefreshTableViewController::kTabBarHeight;
    const auto* navigation = screen.navigationController();
    // A screen at the bottom of its navigation stack, or without one, gets a table shorter by one
    // further kTabBarHeight; a pushed screen has at least two controllers in the stack and skips
    // this.
    if (!navigation || navigation->viewControllers().size() < 2)
        height -= RefreshTableViewController::kTabBarHeight;
    UIViewFrame::setHeight(*table, height);
}

void lumo::circles::openCircleDetail(kit::ViewController& from, const Json& circle)
{
    auto detail = LumoViewControllerMediator::shareInstance().Mediator_viewControllerForCiclesDetailWithInfo(
        Json{{"info", circle}});
    // Without a navigation controller, or when the mediator returns no screen, the tap has no
    // effect.
    if (auto* navigation = from.navigationController(); navigation && detail)
        navigation->pushViewController(detail, true);
}

void LumoCirclesViewController::viewDidLoad()
{
    (void)lumoCirclesListsRegistered;
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    // Needs the base viewDidLoad to have run, as it works on the table and returns early when
    // there is none.
    lumo::circles::setUpCircleListTable(*this);
    tableView()->registerClass<LumoCirclesOfJoinCell>(kReuseIdentifier);

    // The tab's title is the fallback; the page name from the module configuration, set second,
    // wins when there is one.
    if (auto* navigation = navigationController())
        setTitle(navigation->tabBarItem().title());
    if (auto name = circlesPageName())
        setTitle(*name);

    // The observer holds the screen weakly so that the notification centre does not keep it alive,
    // and passes this as owner so the destructor can remove it.
    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoCirclesOfJoinCell::kNotificationRefreshCirclesList,
        [weak = std::weak_ptr(std::static_pointer_cast<LumoCirclesViewController>(shared_from_this()))](
            const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->RefreshCircelsData();
        },
        {}, this);
}

void LumoCirclesViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPageKeepingCopy(isLoadMore, kFunctionCode, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoCirclesRequestManager::getCirclesAllMyGroupsWithPageNumber(
            page, kPageSize, std::move(success), std::move(failure)));
    });
}

void LumoCirclesViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // fromDictionary is handed over as the converter, so elements enter rows_ with their original
    // dictionary, which currentDictionary relies on at a tap.
    takePage(json, isLoadMore, rows_, LumoCirclesListRow::fromDictionary);
}

// False means not loading more, so this asks for the first page again rather than the next one.
void LumoCirclesViewController::RefreshCircelsData() { queryDataSourceIsLoadMore(false); }

void LumoCirclesViewController::addMoreGroup()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<LumoCirclesAllCirclesListViewController>(), true);
}

long LumoCirclesViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(rows_.size()); }

std::shared_ptr<kit::TableViewCell> LumoCirclesViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<LumoCirclesOfJoinCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    cell->setCellType(LumoCirclesOfJoinCell::kCellTypePlain);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The cast makes a negative row fail this test too. For a row outside the list the cell is
    // returned without new info, and heightForRow gives that row 0.
    if (static_cast<std::size_t>(indexPath.row) < rows_.size())
        cell->setInfo(rows_[static_cast<std::size_t>(indexPath.row)].info);
    return cell;
}

std::optional<double> LumoCirclesViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (static_cast<std::size_t>(indexPath.row) >= rows_.size())
        return 0.0;
    return LumoCirclesOfJoinCell::getCellHeightWithInfo(*rows_[static_cast<std::size_t>(indexPath.row)].info);
}

void LumoCirclesViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // The merged copy is sent, so a circle whose status changed since loading opens with the new
    // status.
    if (static_cast<std::size_t>(indexPath.row) < rows_.size())
        lumo::circles::openCircleDetail(*this, rows_[static_cast<std::size_t>(indexPath.row)].currentDictionary());
}
