// The start-up walk's part on the workbench tab, after the beacon sign-in: the class detail the
// tab bar presented goes, the workbench tab shows its shortcut grid with the red counts; the
// clock-in page takes a scripted demo position and address and clocks in, then shows the
// history; the reports page ("日报周报月报") shows its received and sent lists and the sent list's
// filter panel, which is closed again. The walk leaves the reports page on top of the tab's
// stack with no overlay.
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "workbench/LumoWorkbenchRightSideView.h"
#include "workbench/home/LumoWorkbenchHomeCell.h"
#include "workbench/home/LumoWorkbenchModuleViewController.h"
#include "workbench/home/LumoWorkbenchViewController.h"
#include "workbench/lists/LumoBaseWorkbenchSearchViewController.h"
#include "workbench/lists/LumoBaseWorkbenchSegmentedPageViewController.h"
#include "workbench/lists/LumoWorkbenchSignInHistoryViewController.h"
#include "workbench/signin/LumoWorkbenchSignInClockViewController.h"

#include "platform/devices/location/LocationSource.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/RefreshControl.h"
#include "platform/kit/testing/Driver.h"

#include <string>

namespace {

// Drives the workbench tab as a user would and checks what each page shows against the scripted
// service's answers. Tiles are found by their subtitles, tapped, and the page they push is read
// from the top of the navigation stack. Request counts are read before the action that causes a
// request, and the waits ask for one more. The demo position feeds the clock-in, the service keeps
// that clock-in, and the history page must then list it. The row counts expected below therefore
// depend on the demo data.
constexpr const char* kWorkbenchCountPath = "task/queryItemCountByUserId";
constexpr const char* kWorkbenchReceivedPath = "task/getReceiveTaskItemsByType";
constexpr const char* kWorkbenchSentPath = "task/getSendTaskItemsByType";
constexpr const char* kWorkbenchDefinePath = "task/queryTaskSignDefineVoByUserId";
constexpr const char* kWorkbenchSignInPath = "task/userTaskSignIn";
constexpr const char* kWorkbenchHistoryPath = "task/queryTaskSignHistorys";
// The demo position: the People's Square shop, and its address.
constexpr devices::Coordinate kWorkbenchDemoPosition{31.2304, 121.4737};
// Given to the location source as the answer for the demo coordinate, and quoted in the step's
// note.
constexpr const char* kWorkbenchDemoAddress = "上海市黄浦区人民大道120号";
// This subtitle and the next are search keys: a tile matches when its label text is exactly the
// same, so they must change together with the grid's texts.
constexpr const char* kWorkbenchReportsSubtitle = "日报周报月报";
constexpr const char* kWorkbenchClockInSubtitle = "外勤定位签到";

// The tab whose root is the workbench, or -1.
long workbenchTab(LumoTabBarController& bar)
{
    // Tabs that are not navigation stacks, or whose stack is empty, are passed over. The index
    // found is also the slot number used to tap the tab bar.
    const auto& tabs = bar.viewControllers();
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(tabs[index]);
        if (navigation && !navigation->viewControllers().empty()
            && std::dynamic_pointer_cast<LumoWorkbenchViewController>(navigation->viewControllers().front()))
            return static_cast<long>(index);
    }
    return -1;
}

// The grid's tile with the subtitle, or null.
LumoWorkbenchHomeCell* workbenchTile(LumoWorkbenchModuleViewController& grid, const std::string& subtitle)
{
    // The layout is brought up to date first, so that the cells exist when asked for. An item
    // without a cell of the expected class is skipped. The returned pointer is borrowed from the
    // grid, so look the tile up shortly before tapping it rather than keeping it across a reload.
    auto& tiles = *grid.collectionView();
    tiles.layoutIfNeeded();
    for (long item = 0; item < tiles.numberOfItems(0); ++item) {
        auto* cell = dynamic_cast<LumoWorkbenchHomeCell*>(tiles.cellForItem(kit::IndexPath::forItem(item, 0)).get());
        if (cell && cell->contentLabel()->text() == subtitle)
            return cell;
    }
    return nullptr;
}

// The view is checked first, so the indicator is not consulted before the view is loaded. A list
// that has not begun loading also counts as idle, so callers that need rows test the row count as
// well.
bool workbenchListIdle(const RefreshTableViewController& list)
{
    return list.isViewLoaded() && !list.activityIndicatorView()->isAnimating();
}

} // namespace

// Stops at the first failed step, leaving the page it had reached. After the last step the result
// is whether the reports page is still on top.
bool DemoStartup::workbenchSteps()
{
    auto* bar = tabBar();
    if (!bar)
        return step("workbench-grid", "", false, "no tab bar");
    // A screen presented over the tab bar would cover the tab that is tapped next, so it goes
    // first, without animation, and the walk waits until it is gone.
    if (bar->presentedViewController()) {
        bar->dismissViewController(false);
        waitFor([bar] { return !bar->presentedViewController(); });
    }
    waitForClock([] { return kit::testing::overlays().empty(); });
    const long tab = workbenchTab(*bar);
    if (tab < 0)
        return step("workbench-grid", "", false, "no workbench tab");
    // Read before the tap, because showing the tab is what asks for the counts.
    const auto counts = service_->count(kWorkbenchCountPath);
    // The tab is tapped by position, at the middle of its slot in the tab bar.
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(static_cast<std::size_t>(tab)).center());
    kit::testing::settle();
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(bar->selectedViewController());
    auto root = navigation ? std::dynamic_pointer_cast<LumoWorkbenchViewController>(navigation->viewControllers().front())
                           : nullptr;
    // The workbench root is a pager, and the shortcut grid is its first page.
    auto grid = root && !root->viewControllers().empty()
        ? std::dynamic_pointer_cast<LumoWorkbenchModuleViewController>(root->viewControllers().front())
        : nullptr;
    // The outcome of this wait is not used; the step is judged by whether the grid received its
    // counts.
    waitForRequest(kWorkbenchCountPath, counts + 1);
    const bool counted = grid && waitFor([&] { return grid->itemVo() != nullptr; });
    kit::testing::settle();
    notes_ = "The counts answer {\"14\": 2, \"16\": 1, \"18\": 2, \"19\": 1}: 3 on the reports, 2 on the store display.";
    if (!step("workbench-grid", "the workbench tab: its shortcut grid with the red counts", counted,
            "the grid got no counts"))
        return false;

    // Clock-in: a scripted demo position and its address.
    auto& source = devices::LocationSource::shared();
    source.setAuthorizationStatus(devices::LocationAuthorizationStatus::AuthorizedWhenInUse);
    // Registered before a position is delivered, so the address lookup for this coordinate has its
    // scripted answer ready.
    source.setPlacemarks(kWorkbenchDemoPosition, {{kWorkbenchDemoAddress, "上海市", kWorkbenchDemoPosition}});
    auto* clockTile = workbenchTile(*grid, kWorkbenchClockInSubtitle);
    if (!clockTile)
        return step("workbench-clock-in", "", false, "no clock-in shortcut");
    const auto defines = service_->count(kWorkbenchDefinePath);
    // The history, the pager's second page, asks for its rows as the pager opens.
    const auto histories = service_->count(kWorkbenchHistoryPath);
    kit::testing::tap(*clockTile);
    // Two controllers mean the workbench root with the clock-in page pushed on it. Whether the
    // right page came is decided by the cast below.
    waitFor([&] { return navigation->viewControllers().size() == 2; }, 2);
    waitForRequest(kWorkbenchDefinePath, defines + 1);
    auto signInPage = std::dynamic_pointer_cast<LumoWorkbenchSignInViewController>(navigation->topViewController());
    // The clock-in page is a pager as well: the clock is at index 0, the history at index 1.
    auto clock = signInPage && !signInPage->viewControllers().empty()
        ? std::dynamic_pointer_cast<LumoWorkbenchSignInClockViewController>(signInPage->viewControllers().front())
        : nullptr;
    if (!clock)
        return step("workbench-clock-in", "", false, "the clock-in page did not open");
    waitFor([&] { return workbenchListIdle(*clock); });
    devices::Location fix;
    // The same coordinate as the placemark's, so the lookup finds the demo address.
    fix.coordinate = kWorkbenchDemoPosition;
    source.injectLocation(fix);
    const bool located = waitFor([&] { return clock->locationDictionary().has_value(); });
    // The header has stopped spinning before the clock-in is sent.
    waitFor([&] { return !clock->headerView()->isSpinning(); });
    const auto signIns = service_->count(kWorkbenchSignInPath);
    // Called directly instead of through a tap. The step that follows is judged by the located
    // address; that the clock-in was stored is shown later by the history's third row.
    clock->startSignIn();
    waitForRequest(kWorkbenchSignInPath, signIns + 1);
    kit::testing::settle();
    notes_ = std::string("A scripted fix at the demo shop, its address \"") + kWorkbenchDemoAddress
        + "\", and a clock-in sent with it (\"签到成功\").";
    if (!step("workbench-clock-in", "the clock-in screen: the map, the address and the open sign-in", located,
            "no address came for the demo position"))
        return false;
    waitForClock([] { return kit::testing::overlays().empty(); });

    signInPage->gotoPageIndex(1);
    // The count was read before the page opened, so the request made on opening already satisfies
    // this wait.
    waitForRequest(kWorkbenchHistoryPath, histories + 1);
    auto history = std::dynamic_pointer_cast<LumoWorkbenchSignInHistoryViewController>(signInPage->viewControllers()[1]);
    bool listed = history && waitFor([&] { return !history->rows().empty() && workbenchListIdle(*history); });
    kit::testing::settle();
    // The history loaded as the pager opened, before the clock-in: pulled down, it asks again
    // and the clock-in just made heads it.
    if (listed) {
        // A fresh count, since the request from the pager's opening must not pass for the refresh.
        const auto asked = service_->count(kWorkbenchHistoryPath);
        kit::testing::drag(*history->tableView(), {0, 160});
        // Three rows are the clock-in just made plus the two earlier ones in the demo data. A
        // history loaded before the clock-in lacks the first and does not pass.
        listed = waitForRequest(kWorkbenchHistoryPath, asked + 1)
            && waitFor([&] { return history->rows().size() == 3 && workbenchListIdle(*history); });
        // A list without a refresh control passes at once; otherwise the picture waits until the
        // control has closed.
        waitFor([&] { return !history->pullToRefreshControl() || !history->pullToRefreshControl()->isRefreshing(); });
        kit::testing::settle();
    }
    notes_ = "Five clock-ins a page: the one just made on top (the service keeps it), then yesterday's and an "
             "abnormal one the day before.";
    if (!step("workbench-sign-in-history", "the clock-in history, the clock-in just made on top", listed,
            "the history did not show the clock-in"))
        return false;
    // Back on the grid, which asks for its counts again and reloads its tiles.
    const auto recounts = service_->count(kWorkbenchCountPath);
    navigation->popViewController(false);
    // The tiles reload after this answer, so the reports tile is looked up afterwards and no
    // earlier tile pointer is used again.
    waitForRequest(kWorkbenchCountPath, recounts + 1);
    kit::testing::settle();
    kit::testing::settle();

    // The reports page: received and sent lists, the sent list's filter panel.
    auto* reportsTile = workbenchTile(*grid, kWorkbenchReportsSubtitle);
    if (!reportsTile)
        return step("workbench-reports-received", "", false, "no reports shortcut");
    const auto received = service_->count(kWorkbenchReceivedPath);
    kit::testing::tap(*reportsTile);
    waitForRequest(kWorkbenchReceivedPath, received + 1);
    auto reports = std::dynamic_pointer_cast<LumoWorkbenchReportViewController>(navigation->topViewController());
    // Both pages are indexed right below, so the pager must hold exactly two.
    if (!reports || reports->viewControllers().size() != 2)
        return step("workbench-reports-received", "", false, "the reports page did not open");
    // A cast to a reference throws std::bad_cast on the wrong class instead of giving null, so
    // both pages must be search lists. The received list comes first, the sent list second.
    auto& receivedList = dynamic_cast<LumoBaseWorkbenchSearchViewController&>(*reports->viewControllers()[0]);
    auto& sentList = dynamic_cast<LumoBaseWorkbenchSearchViewController&>(*reports->viewControllers()[1]);
    // Waits for the exact number of demo reports, three here and two in the sent list, and for the
    // indicator to stop, so the picture shows a finished list.
    const bool receivedShown = waitFor([&] { return receivedList.datas().size() == 3 && workbenchListIdle(receivedList); });
    kit::testing::settle();
    notes_ = "Reports received: daily, weekly and monthly, each with its type badge.";
    if (!step("workbench-reports-received", "the reports page: the reports received", receivedShown,
            "the received list showed no rows"))
        return false;

    reports->gotoPageIndex(1);
    // No request is counted here: the rows themselves are the test, whether they were loaded on
    // opening or on paging.
    const bool sentShown = waitFor([&] { return sentList.datas().size() == 2 && workbenchListIdle(sentList); });
    kit::testing::settle();
    notes_ = "Reports sent: yesterday's daily report and last week's weekly report, reviewed.";
    if (!step("workbench-reports-sent", "the reports page: the reports sent", sentShown, "the sent list showed no rows"))
        return false;

    // The filter button belongs to the sent list's own search bar, while the panel it opens is
    // held by the reports page.
    kit::testing::tap(*sentList.searchView()->chooseButtton());
    kit::testing::settle();
    const auto panel = reports->rightSideView();
    // Being attached to a parent view is what counts as shown; the panel object alone does not
    // prove it.
    const bool panelShown = panel && panel->superview();
    notes_ = "The sent tab's own panel: two date rows and the report type.";
    if (!step("workbench-filter-panel", "the reports page: the filter panel of the sent tab", panelShown,
            "no filter panel showed"))
        return false;
    kit::testing::tap(*panel->titleView()->cancelButton());
    // Closing is confirmed the same way, by the panel leaving its parent view.
    waitFor([&] { return !panel->superview(); });
    waitForClock([] { return kit::testing::overlays().empty(); });
    // Cancelling the filter must close the panel and not the page: if the reports page had been
    // popped, this gives false.
    return navigation->topViewController() == reports;
}
