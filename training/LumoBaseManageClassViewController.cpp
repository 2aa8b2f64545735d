/*
 * Runs a paged table of class cards for subclasses that supply the requests. Answers come in
 * through parseResultWithJson and land in classInfos, which then serves the row count, heights,
 * cards and taps, so a row index is valid only against that vector's current size. Subclasses hand
 * their transfers to keep and may call observeRefresh to reload on a notification; the destructor
 * undoes both.
 */
#include "training/LumoBaseManageClassViewController.h"

#include "training/LumoManageClassCell.h"
#include "training/LumoManageClassInfo.h"
#include "training/LumoTrainingStartup.h"

#include "app/common/LumoScreenMakers.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

using foundation::Json;

LumoBaseManageClassViewController::~LumoBaseManageClassViewController()
{
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
    transfers_.cancelAll();
}

void LumoBaseManageClassViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoBaseManageClassViewController::observeRefresh(const char* name)
{
    // The closure holds a weak pointer, so the notification centre does not keep the screen alive.
    // shared_from_this needs an object already owned by a shared_ptr, so call this from
    // viewDidLoad or later, not from a constructor. The last argument is the key by which the
    // destructor removes the observer.
    foundation::NotificationCenter::defaultCenter().addObserver(
        name,
        [weak = std::weak_ptr(std::static_pointer_cast<LumoBaseManageClassViewController>(shared_from_this()))](
            const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->refreshData();
        },
        {}, this);
}

void LumoBaseManageClassViewController::viewDidLoad()
{
    (void)LumoTrainingStartup::registered();
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();

    const auto& table = tableView();
    table->setBackgroundColor(kBackgroundColor);
    selectStyleNone(true);

    // A tab root shows the tab bar below the list; the class page's lists sit below its segments.
    double height = kit::Screen::main().size().height - kBarsHeight;
    const auto* navigation = navigationController();
    if (!navigation || navigation->viewControllers().size() < 2)
        height -= kTabBarHeight;
    // A my-classes list at the root of its tab loses kBarsHeight, kTabBarHeight and 56; a pushed
    // search list loses kBarsHeight alone.
    if (type != kTypeSearch)
        height -= kSegmentHeaderHeight;
    UIViewFrame::setHeight(*table, height);
}

void LumoBaseManageClassViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, classInfos, LumoManageClassInfo::initWithDictionary);
}

std::shared_ptr<LumoManageClassInfo> LumoBaseManageClassViewController::classAt(const kit::IndexPath& indexPath) const
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= classInfos.size())
        return nullptr;
    return classInfos[static_cast<std::size_t>(indexPath.row)];
}

long LumoBaseManageClassViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(classInfos.size());
}

std::optional<double> LumoBaseManageClassViewController::heightForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // Every card is as high as its cover and margins, whatever the class: no card is built to
    // measure it.
    const double height = LumoManageClassCell::kCardHeight;
    // Adding 1 to the row, instead of taking 1 from the size, avoids unsigned wrap-around on an
    // empty list. With three classes, rows 0 and 1 get the 9-point gap and row 2 does not.
    const bool last = static_cast<std::size_t>(indexPath.row) + 1 >= classInfos.size();
    return last ? height : height + kRowGap;
}

std::shared_ptr<kit::TableViewCell> LumoBaseManageClassViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto info = classAt(indexPath);
    if (!info)
        return std::make_shared<kit::TableViewCell>();
    // The card takes its tag colour from the status while it is built, so this update has to come
    // first.
    info->updateStatus();
    return LumoManageClassCell::initWithClassInfo(*info, type);
}

void LumoBaseManageClassViewController::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath)
{
    tableView.deselectRow(indexPath, false);
    const auto info = classAt(indexPath);
    auto* navigation = navigationController();
    if (!info || !navigation)
        return;
    // Any join status other than joined, waiting included, leads to the introduction.
    const char* name
        = info->joinStatus == LumoManageClassInfo::kJoinStatusJoined ? kDetailClassName : kIntroductionClassName;
    if (auto screen = LumoScreenMakers::makeScreen(name, Json{{"classId", info->id.toJson()}}))
        navigation->pushViewController(screen, true);
}
