// The paged list screen against the fake learning service: the first load with its indicator,
// pull to refresh, further pages through the load-more footer, empty and failed pages (the page
// number is never skipped), the empty tips, the table's height for tab roots and pushed screens,
// the back-to-top button.
#include "ui/lists/RefreshTableViewController.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "api/LumoNetworkRequest.h"
#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalApiKeyConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/local/LumoLocalSettingConfig.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/Touch.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/RefreshControl.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/Reachability.h"
#include "tests/support/fakeservice/FakeService.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace kit::testing;
using foundation::Json;
using testsupport::RecordedRequest;
using testsupport::Reply;
using ::testing::Contains;
using ::testing::Not;

// The application's tab bar controller as the list screen looks for it by name, and one derived
// from it.
class TestTabBarController : public kit::TabBarController, public foundation::Object {
    LUMO_OBJECT_NAMED(TestTabBarController, "LumoTabBarController")
};
class DerivedTabBarController : public TestTabBarController {
    // Registered under a name of its own with TestTabBarController as base, so a check that
    // accepts subclasses would take it and an exact one does not. The layout test expects the
    // exact kind.
    LUMO_OBJECT_WITH_BASE(DerivedTabBarController, "DerivedTabBarController", TestTabBarController)
};

namespace {

// A list of texts, one page per request of "list?page=N": the service's `result` is the page.
class TextListScreen : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(TextListScreen, "TextListScreen", RefreshTableViewController)
public:
    // Both flags are set at construction, before the view loads, so a test can still switch one
    // off between make_shared and present.
    TextListScreen()
    {
        setShowsPullToRefresh(true);
        setShowsPushToRefresh(true);
    }

    // A refresh asks for page 1 and a further load for the current number plus one, so with page 1
    // loaded the next request carries page=2. The number goes up before the answer is known; the
    // tests expect it to be back at its old value after a failed or empty further page.
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        // Sticky: once a query has run off the main thread the flag stays set, so later queries
        // from the main thread do not wipe out what the first one showed.
        queriedOffMain = queriedOffMain || !foundation::RunLoop::isMainThread();
        setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
        // The callbacks hold the screen weakly, so a request in flight does not keep it alive and
        // an answer that comes after it is gone is dropped. shared_from_this needs the screen to
        // be owned by a shared_ptr, which is why the tests create it with make_shared.
        auto weak = std::weak_ptr(std::static_pointer_cast<TextListScreen>(shared_from_this()));
        LumoNetworkRequest::networkManager().getDataWithPath(
            "list", Json{{"page", pageNumber()}},
            [weak, isLoadMore](const Json& answer) {
                if (auto screen = weak.lock())
                    screen->successResultWithJson(answer, isLoadMore);
            },
            [weak, isLoadMore](const net::Error&, bool) {
                if (auto screen = weak.lock())
                    screen->failureResultIsLoadMore(isLoadMore);
            });
    }

    // A refresh replaces the rows and a further page is appended to them. The rows are complete
    // before dealWithDataSource is called, so the row count and the cells already match the new
    // page when the base class deals with it.
    void parseResultWithJson(const Json& json, bool isLoadMore) override
    {
        parsedOffMain = parsedOffMain || !foundation::RunLoop::isMainThread();
        if (!isLoadMore)
            rows.clear();
        // An answer without "result" is read as an empty page.
        const Json page = json.value("result", Json::array());
        for (const auto& row : page)
            rows.push_back(row.get<std::string>());
        // Counts parsed pages, empty ones included. A failed request does not come through here,
        // so tests of failures expect this number to stand still and wait for something else.
        ++answers;
        if (json.value("tips", false))
            showsEmptyDataTips();
        dealWithDataSource(page, isLoadMore);
    }

    long numberOfRows(kit::TableView&, long) override { return long(rows.size()); }

    // A new cell must carry the same "text" identifier that the lookup uses, or it would not be
    // found for reuse. The text is set on both paths because a reused cell still shows the row it
    // had before.
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override
    {
        auto cell = table.dequeueReusableCell("text");
        if (!cell)
            cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "text");
        cell->textLabel()->setText(rows[std::size_t(indexPath.row)]);
        return cell;
    }

    std::vector<std::string> rows;
    int answers = 0;
    // Atomic because the first query writes it from the first-load queue while the test reads it
    // on the main thread.
    std::atomic<bool> queriedOffMain = false;
    bool parsedOffMain = false;
};

// A list that answers from local data inside its query, on whatever thread the query runs.
class LocalListScreen : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LocalListScreen, "LocalListScreen", RefreshTableViewController)
public:
    // Hands its result to the base class before returning, on the querying thread. Nothing here
    // moves to the main thread, so parsedOnMain can only become true for a first load if the base
    // class makes that move.
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        if (fails)
            failureResultIsLoadMore(isLoadMore);
        else
            successResultWithJson(Json{{"result", {"甲", "乙"}}}, isLoadMore);
    }
    void parseResultWithJson(const Json& json, bool isLoadMore) override
    {
        parsedOnMain = foundation::RunLoop::isMainThread();
        count = json["result"].size();
        dealWithDataSource(json["result"], isLoadMore);
    }
    long numberOfRows(kit::TableView&, long) override { return long(count); }

    bool fails = false;
    std::size_t count = 0;
    bool parsedOnMain = false;
};

// A list that has its page by itself (or nothing to load) and answers in viewDidLoad; the list
// base's own first load finds nothing to ask for.
class SelfLoadingScreen : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(SelfLoadingScreen, "SelfLoadingScreen", RefreshTableViewController)
public:
    // The base class loads first, so the answer reaches a screen whose view is set up. By the time
    // the view has loaded the answer has been handed over, ahead of a first load that gets its
    // turn later.
    void viewDidLoad() override
    {
        RefreshTableViewController::viewDidLoad();
        if (fails)
            failureResultIsLoadMore(false);
        else
            successResultWithJson(Json::array(), false);
    }
    bool fails = false;
};

// A list of a fixed number of empty rows, for scrolling.
class LongListScreen : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LongListScreen, "LongListScreen", RefreshTableViewController)
public:
    LongListScreen() { setIsShowTopButton(true); }
    long numberOfRows(kit::TableView&, long) override { return rows; }
    // Read at each row count, so a test may set it to 0 before the screen is shown to get a list
    // without rows.
    long rows = 100;
};

// The application delegate of the tests: its window is the one the screens are shown in.
class TestAppDelegate : public kit::ApplicationDelegate {
public:
    // Held weakly: the fixture owns the window. Before the first present, or once that window has
    // gone, this returns null.
    std::shared_ptr<kit::Window> window() const override { return window_.lock(); }
    std::weak_ptr<kit::Window> window_;
};

// Builds the rows prefix0, prefix1 and so on: rowsNamed("行1-", 3) gives 行1-0, 行1-1, 行1-2. A count
// of 0 gives an empty array rather than null, which is what an empty page looks like to the
// screen.
Json rowsNamed(const std::string& prefix, int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(prefix + std::to_string(i));
    return rows;
}

// Each test steers the service through the fields at the end of the class. The "list" route reads
// them when a request arrives, so changing one between two requests changes the next answer
// without registering the route again.
class RefreshTableViewControllerTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The classes are registered before any screen is built, so that lookups by class name can
        // find them.
        foundation::registerClasses<TestTabBarController, DerivedTabBarController, TextListScreen>();
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        auto server = std::make_shared<LumoLocalServerConfig>();
        server->serverAddressHTTP = service.baseUrl();
        server->serverAddress = service.baseUrl();
        local->localServerConfig = std::move(server);
        local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
        local->localApiKeyConfig = std::make_shared<LumoLocalApiKeyConfig>();
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
        // The network manager is shared by all tests of the process, so a failure flag or a short
        // time-out left by an earlier test is cleared here.
        auto& core = LumoNetworkRequest::networkManager();
        core.setIsFailure(false);
        core.setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        // Page N of `pages` answers; pages beyond it are empty.
        service.on("GET", "list", [this](const RecordedRequest& request) {
            const auto number = std::stoi(request.param("page"));
            // The failing page is checked before the page count, so a page that would have rows
            // can be made to fail. Page numbers start at 1, so the default failingPage of 0
            // matches none.
            if (failingPage == number)
                return failure;
            // With the defaults, page 2 holds 行2-0 to 行2-19, and page 4, being past the three
            // pages, is an empty but successful answer.
            const int count = number <= pages ? rowsPerPage : 0;
            return Reply::json({{"flag", true}, {"result", rowsNamed(prefix + std::to_string(number) + "-", count)}});
        });
    }

    void TearDown() override
    {
        // Undoes a forced network status and a shortened time-out even when a test ends early,
        // since both live in shared objects that the next test uses too.
        net::Reachability::shared().useProbe();
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        KitTest::TearDown();
    }

    // Shows the root in a key window that is also the application delegate's window, so screens
    // see it while they load.
    void present(std::shared_ptr<kit::ViewController> root, kit::Size screen = {375, 667})
    {
        // The screen gets its size before the window is made, because the window is created
        // without a frame of its own.
        kit::Screen::main().setSize(screen);
        window_ = std::make_shared<kit::Window>();
        appDelegate->window_ = window_;
        kit::Application::shared().setDelegate(appDelegate);
        window_->setRootViewController(std::move(root));
        window_->makeKeyAndVisible();
        settle();
    }

    // A list screen in a navigation stack, its first page answered.
    std::shared_ptr<TextListScreen> loadedList(kit::Size screen = {375, 667})
    {
        auto list = std::make_shared<TextListScreen>();
        present(std::make_shared<kit::NavigationController>(list), screen);
        // On return, page 1 is in the rows, the answer count is 1 and the service has logged one
        // request. Later counts in the tests start from there.
        waitForAnswers(*list, 1);
        return list;
    }

    // The number is the total since the screen was made, not how many more to wait for: after
    // loadedList, passing 2 waits for one further answer. A time-out is reported but does not end
    // the test. Settling afterwards lets the layout that follows the answer finish.
    void waitForAnswers(TextListScreen& list, int answers)
    {
        EXPECT_TRUE(runUntil([&] { return list.answers >= answers; }, 10)) << "no answer";
        settle();
    }

    // Waits until the service has received the requests, whether or not it has answered them. This
    // is the wait to use for a request that is slow or is going to fail.
    void waitForRequests(std::size_t count)
    {
        EXPECT_TRUE(runUntil([&] { return service.count("list") >= count; }, 10)) << "no request";
    }

    static std::shared_ptr<LumoPushToRefreshView> footer(RefreshTableViewController& list)
    {
        return UIScrollViewLumoPushToRefresh::pushToRefreshView(*list.tableView());
    }
    static std::string footerText(RefreshTableViewController& list)
    {
        // Dereferences the footer without a check, so it suits lists that were built with loading
        // more switched on.
        return footer(list)->footerViewLabel()->text();
    }
    static std::vector<std::string> shownTexts(RefreshTableViewController& list)
    {
        std::vector<std::string> texts;
        // Covers the cells on screen and no others; a full page of 20 rows may come back
        // shortened.
        for (const auto& cell : list.tableView()->visibleCells())
            texts.push_back(cell->textLabel()->text());
        return texts;
    }

    // Drags the list up by `distance` from its bottom, checking the footer's text while the finger
    // is down; then releases.
    void pullUpFromBottom(RefreshTableViewController& list, double distance, const std::string& whileDragging)
    {
        auto& table = *list.tableView();
        table.setContentOffset(table.maximumContentOffset());
        settle();
        // The point is given in the table's content coordinates, hence the added offset, and
        // converted to the window's. Starting three quarters down leaves room for the pull: in a
        // table 603 points high the finger starts about 452 below its top, and after 200 points up
        // it is still inside.
        const kit::Point start = table.convertPointTo(
            {table.bounds().midX(), table.contentOffset().y + table.bounds().height() * 0.75}, nullptr);
        auto touch = window_->touchDown(start);
        constexpr int steps = 20;
        // The distance is split into 20 moves, one per sixtieth of a second, so 200 points become
        // steps of 10 and the table sees a drag instead of one jump.
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            window_->touchMove(touch, {start.x, start.y - distance * i / steps});
        }
        // The finger rests before it lifts, and the footer is read while it is still down, because
        // releasing changes the text.
        advance(0.1);
        EXPECT_EQ(footerText(list), whileDragging);
        window_->touchUp(touch);
        // The list starts springing back: the first step of that sees the release.
        advance(1.0 / 60);
        settle();
    }

    // Pulls past the footer's threshold and lets its handler run 0.5 s later.
    void askForFurtherPage(RefreshTableViewController& list, std::size_t requestsBefore)
    {
        // requestsBefore is the number of requests logged before this pull. 200 points is far
        // enough for the footer to offer the release; after the lift it must show that it is
        // loading, although no request has gone out yet.
        pullUpFromBottom(list, 200, "释放显示更多内容");
        EXPECT_EQ(footerText(list), "       正在加载中...");
        // 0.45 s and the 0.05 s below make up the half second: the first check shows that nothing
        // was sent early, the wait after it that the request then comes.
        advance(0.45);
        EXPECT_EQ(service.count("list"), requestsBefore) << "the handler waits 0.5 s";
        advance(0.05);
        waitForRequests(requestsBefore + 1);
    }

    testsupport::FakeService service;
    std::shared_ptr<TestAppDelegate> appDelegate = std::make_shared<TestAppDelegate>();
    // Starts each row's text. Changing it between requests lets a test tell reloaded rows from the
    // old ones.
    std::string prefix = "行";
    int pages = 3;
    int rowsPerPage = 20;
    int failingPage = 0;
    // The reply for failingPage. It may carry a delay, which keeps the request in flight while the
    // test does something else.
    Reply failure = Reply::withStatus(500);
};

TEST_F(RefreshTableViewControllerTest, TheFirstLoadSpinsTheIndicatorOffTheMainThreadAndShowsTheRows)
{
    // Replaces the route from SetUp. The 0.3 s delay leaves time to see the indicator turning
    // before the answer stops it.
    service.on("GET", "list", Reply::json({{"result", rowsNamed("行", 5)}}).after(0.3));
    auto list = std::make_shared<TextListScreen>();
    present(std::make_shared<kit::NavigationController>(list));

    EXPECT_TRUE(runUntil([&] { return list->activityIndicatorView()->isAnimating(); }));
    const auto indicator = list->activityIndicatorView()->center();
    EXPECT_DOUBLE_EQ(indicator.x, 375.0 / 2);
    // (667 - 64 - 48) / 2 is 277.5, which is 24 points above the middle of the 603-point table
    // checked further down.
    EXPECT_DOUBLE_EQ(indicator.y, (667.0 - 64 - 48) / 2);
    waitForAnswers(*list, 1);

    EXPECT_EQ(service.last("list").param("page"), "1");
    EXPECT_EQ(list->pageNumber(), 1);
    EXPECT_TRUE(list->queriedOffMain) << "the first query starts on its own queue";
    EXPECT_FALSE(list->parsedOffMain);
    EXPECT_FALSE(list->activityIndicatorView()->isAnimating());
    EXPECT_EQ(shownTexts(*list), (std::vector<std::string>{"行0", "行1", "行2", "行3", "行4"}));
    EXPECT_TRUE(list->noContentImageView()->isHidden());
    // Five rows are fewer than the usual twenty, yet loading more stays on: a short page does not
    // count as the last one, an empty one does.
    EXPECT_TRUE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(*list->tableView()));
    EXPECT_EQ(footerText(*list), "上拉显示更多内容");
    EXPECT_EQ(list->tableView()->frame(), (kit::Rect{0, 0, 375, 667 - 64}));
    EXPECT_EQ(list->view()->backgroundColor(), graphics::Color::rgb(238, 238, 238));
}

// A query that answers at once, from the first-load queue: the indicator must not start after
// the answer has stopped it, and the answer is read on the main thread.
TEST_F(RefreshTableViewControllerTest, AQueryAnsweringAtOnceLeavesTheIndicatorStopped)
{
    for (const bool fails : {false, true}) {
        resetKit();
        auto list = std::make_shared<LocalListScreen>();
        list->fails = fails;
        present(std::make_shared<kit::NavigationController>(list));
        // A failing list gets no rows, so for that case the existence of the table is all there is
        // to wait for. The extra 0.1 s afterwards gives an indicator that starts late the time to
        // show up.
        EXPECT_TRUE(runUntil([&] { return list->tableView() && (fails || list->count == 2); }));
        advance(0.1);
        settle();
        EXPECT_FALSE(list->activityIndicatorView()->isAnimating()) << fails;
        if (!fails) {
            EXPECT_TRUE(list->parsedOnMain);
            EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
        }
    }
}

TEST_F(RefreshTableViewControllerTest, AFirstLoadWhoseTurnComesAfterAnAnswerStartsNoIndicator)
{
    // The first load's queue may get its turn only after the screen's own answer has run (a busy
    // machine): its indicator would then turn for good over the page.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        resetKit();
        auto list = std::make_shared<SelfLoadingScreen>();
        list->fails = fails;
        present(std::make_shared<kit::NavigationController>(list));
        settle();
        // The answer was given in viewDidLoad, so this call is sure to come after it. Joining
        // makes the order certain and keeps the captured reference valid; it also means the call
        // must not wait for the main thread, which is blocked here. The settle that follows runs
        // whatever it passed on.
        std::thread([&list] { list->requestForTheFirstTime(); }).join();
        settle();
        EXPECT_FALSE(list->activityIndicatorView()->isAnimating());
    }
}

TEST_F(RefreshTableViewControllerTest, PullingDownReloadsPageOne)
{
    auto list = loadedList();
    prefix = "新";
    auto& table = *list->tableView();
    drag(table, {0, 200}, true);
    waitForAnswers(*list, 2);

    EXPECT_EQ(service.count("list"), 2u);
    EXPECT_EQ(service.last("list").param("page"), "1");
    EXPECT_EQ(list->pageNumber(), 1);
    EXPECT_EQ(list->rows.front(), "新1-0");
    // Twenty rows, not forty: the refresh replaced the list instead of adding to it.
    EXPECT_EQ(list->rows.size(), 20u);
    EXPECT_FALSE(list->pullToRefreshControl()->isRefreshing());
}

TEST_F(RefreshTableViewControllerTest, DraggingPastTheFooterAsksForTheNextPage)
{
    for (const kit::Size screen : {kit::Size{320, 568}, kit::Size{375, 667}}) {
        resetKit();
        // The service outlives each pass of the loop, so its log is emptied for the second screen
        // size; otherwise the request count of 1 passed below would be wrong.
        service.clearLog();
        auto list = loadedList(screen);
        const auto insets = list->tableView()->contentInset();

        askForFurtherPage(*list, 1);
        EXPECT_EQ(service.last("list").param("page"), "2");
        waitForAnswers(*list, 2);

        EXPECT_EQ(list->pageNumber(), 2);
        EXPECT_EQ(list->rows.size(), 40u);
        // Page 1 fills the indexes 0 to 19, so index 20 is the first row of page 2.
        EXPECT_EQ(list->rows[20], "行2-0");
        EXPECT_EQ(footerText(*list), "上拉显示更多内容");
        // Gives the table time to return to the insets it had before the pull. An inset left
        // behind would add up with every further page.
        advance(0.3);
        EXPECT_EQ(list->tableView()->contentInset(), insets) << screen.width;
    }
}

TEST_F(RefreshTableViewControllerTest, AnEmptyFirstPageShowsTheNoContentImage)
{
    pages = 0;
    auto list = loadedList();
    // Kept as a reference through the reload below, so the test also relies on the screen showing
    // and hiding one image view rather than making a new one.
    const auto& image = *list->noContentImageView();

    EXPECT_FALSE(image.isHidden());
    EXPECT_EQ(image.frame().size, (kit::Size{70, 102}));
    EXPECT_EQ(image.center(), (kit::Point{375.0 / 2, (667.0 - 64) / 2}));
    EXPECT_FALSE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(*list->tableView()));
    EXPECT_EQ(footerText(*list), "没有更多内容");
    EXPECT_TRUE(footer(*list)->footerView()->isHidden());

    // The next refresh with rows hides the image and arms the footer again.
    pages = 1;
    drag(*list->tableView(), {0, 200}, true);
    waitForAnswers(*list, 2);
    EXPECT_TRUE(image.isHidden());
    EXPECT_TRUE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(*list->tableView()));
    EXPECT_FALSE(footer(*list)->footerView()->isHidden());
}

TEST_F(RefreshTableViewControllerTest, TheNoContentImageGoesBelowTheTableHeaderOrNowhere)
{
    pages = 0;
    auto list = loadedList();
    const auto& image = *list->noContentImageView();
    auto& table = *list->tableView();

    // A header of 200 points: the image is centred on the part of the table below it.
    table.setTableHeaderView(std::make_shared<kit::View>(kit::Rect{0, 0, 375, 200}));
    drag(table, {0, 200}, true);
    waitForAnswers(*list, 2);
    EXPECT_FALSE(image.isHidden());
    const double tableHeight = 667.0 - 64;
    // With a 603-point table this is 200 + 403 / 2 = 401.5. The image is 102 points high, so its
    // top lies at 350.5, clear of the header.
    EXPECT_EQ(image.center(), (kit::Point{375.0 / 2, 200 + (tableHeight - 200) / 2}));
    EXPECT_GE(image.frame().minY(), 200);

    // A header that fills the table (a detail screen over its empty comments): no image over it.
    table.setTableHeaderView(std::make_shared<kit::View>(kit::Rect{0, 0, 375, tableHeight - 40}));
    drag(table, {0, 200}, true);
    waitForAnswers(*list, 3);
    EXPECT_TRUE(image.isHidden());
}

TEST_F(RefreshTableViewControllerTest, AHeaderThatComesAfterTheEmptyPageMovesTheNoContentImageBelowItOrAway)
{
    // A detail screen whose own answer (its header) lands after its empty comments.
    pages = 0;
    auto list = loadedList();
    const auto& image = *list->noContentImageView();
    auto& table = *list->tableView();
    ASSERT_FALSE(image.isHidden());
    const double tableHeight = 667.0 - 64;

    // No reload follows, so the image has to react to the header change itself. 400 points of
    // header leave 203, enough for the 102-point image; the 563-point header further down leaves
    // 40, which is not.
    table.setTableHeaderView(std::make_shared<kit::View>(kit::Rect{0, 0, 375, 400}));
    settle();
    EXPECT_FALSE(image.isHidden());
    EXPECT_GE(image.frame().minY(), 400) << "not over the header";

    table.setTableHeaderView(std::make_shared<kit::View>(kit::Rect{0, 0, 375, tableHeight - 40}));
    settle();
    EXPECT_TRUE(image.isHidden()) << "no room left below the header";
}

TEST_F(RefreshTableViewControllerTest, AnEmptyFurtherPageShowsTheOverlayAndIsAskedForAgain)
{
    pages = 1;
    auto list = loadedList();

    askForFurtherPage(*list, 1);
    // An empty page is still a parsed answer, so the count reaches 2 here, which it would not
    // after a failure.
    waitForAnswers(*list, 2);
    EXPECT_EQ(service.last("list").param("page"), "2");
    auto shown = overlays();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->labelText(), "无更多内容");
    EXPECT_EQ(shown.front()->mode(), kit::ProgressHUD::Mode::Text);
    EXPECT_DOUBLE_EQ(shown.front()->opacity(), 0.6);
    EXPECT_DOUBLE_EQ(shown.front()->yOffset(), 667.0 / 2 - 100);
    EXPECT_EQ(list->pageNumber(), 1) << "the empty page is not counted";
    EXPECT_EQ(list->rows.size(), 20u);
    // The footer is hidden but loading more stays on, unlike after an empty first page. That is
    // what lets the second pull at the end of this test send a request.
    EXPECT_TRUE(footer(*list)->footerView()->isHidden());
    EXPECT_TRUE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(*list->tableView()));

    // 1.5 s is still within the overlay's 1.618 s, and the next half second, 2 s in all, takes it
    // past the end.
    advance(1.5);
    EXPECT_FALSE(overlays().empty()) << "shown for 1.618 s";
    advance(0.5);
    EXPECT_TRUE(overlays().empty());

    // Two requests have been logged, for pages 1 and 2. As the number went back to 1, this pull
    // computes 1 + 1 and asks for page 2 once more.
    askForFurtherPage(*list, 2);
    EXPECT_EQ(service.last("list").param("page"), "2") << "the same page again";
}

TEST_F(RefreshTableViewControllerTest, AFailedFurtherPageKeepsTheRowsAndThePageNumber)
{
    struct Case {
        const char* name;
        Reply reply;
        bool offline = false;
        bool timesOut = false;
    };
    // The slow reply holds good rows but comes after 3 s against a time-out of 0.5 s, so its rows
    // must not turn up. The offline case has a reply as well, which is not used because the
    // request does not reach the service.
    const std::vector<Case> cases = {
        {"status 500", Reply::withStatus(500)},
        {"bad JSON", Reply::text("<html>oops</html>", "application/json")},
        {"time-out", Reply::json({{"result", rowsNamed("慢", 20)}}).after(3), false, true},
        {"no network", Reply::withStatus(500), true},
    };
    auto list = loadedList();
    std::size_t requests = 1;
    for (const auto& c : cases) {
        // Only the case that times out waits less than the client's own time: on a busy machine a
        // sound answer may take longer than the short one.
        LumoNetworkRequest::networkManager().setTimeoutInterval(c.timesOut ? 0.5 : LumoNetworkRequest::kTimeoutInterval);
        failingPage = 2;
        failure = c.reply;
        if (c.offline)
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
        const int answers = list->answers;
        // Not askForFurtherPage, since that waits for a request at the service and the offline
        // case sends none. The footer's return to its resting text marks the end of the failure in
        // each case.
        pullUpFromBottom(*list, 200, "释放显示更多内容");
        advance(0.55);
        // Without a network the request fails before it reaches the service.
        EXPECT_TRUE(runUntil([&] { return footerText(*list) == "上拉显示更多内容"; }, 10)) << c.name;
        advance(2.5); // the list springs back and the request's message goes
        settle();
        if (!c.offline) {
            ++requests;
            EXPECT_EQ(service.count("list"), requests) << c.name;
            EXPECT_EQ(service.last("list").param("page"), "2") << c.name;
        }
        EXPECT_EQ(list->answers, answers) << c.name;
        EXPECT_EQ(list->rows.size(), 20u) << c.name;
        EXPECT_EQ(list->pageNumber(), 1) << c.name;
        EXPECT_FALSE(list->activityIndicatorView()->isAnimating()) << c.name;
        net::Reachability::shared().useProbe();
    }

    // After all that, the next pull asks for page 2, and it comes.
    failingPage = 0;
    // The first load and the three cases that reached the service make four requests, so the fifth
    // is the one waited for here.
    askForFurtherPage(*list, requests);
    EXPECT_EQ(service.last("list").param("page"), "2");
    waitForAnswers(*list, 2);
    EXPECT_EQ(list->rows.size(), 40u);
    EXPECT_EQ(list->pageNumber(), 2);
}

// A refresh that starts while a further page is in flight owns the page number: the further
// page's failure must not take it back.
TEST_F(RefreshTableViewControllerTest, AFailedFurtherPageLeavesTheNumberOfALaterRefresh)
{
    auto list = loadedList();
    // Sets the number as if three pages had been loaded, so the pull asks for page 4, the failing
    // one, whose reply is held back for half a second.
    list->setPageNumber(3);
    failingPage = 4;
    failure = Reply::withStatus(500).after(0.5);
    pullUpFromBottom(*list, 200, "释放显示更多内容");
    advance(0.55);
    // The request for page 4 has to be under way before the refresh begins, or the two would not
    // overlap.
    waitForRequests(2);
    list->pullToRefresh();
    EXPECT_EQ(list->pageNumber(), 1);
    // Waits for both the footer's reset and the refresh's answer, in whichever order they come.
    // Taking one off without regard to the refresh would leave page 0 instead of 1.
    EXPECT_TRUE(runUntil([&] { return footerText(*list) == "上拉显示更多内容" && list->answers == 2; }, 10));
    settle();
    EXPECT_EQ(list->pageNumber(), 1);
}

TEST_F(RefreshTableViewControllerTest, EmptyDataTipsSwitchLoadingMoreOff)
{
    // The "tips" flag makes the screen call showsEmptyDataTips before it deals with the page, so
    // the footer shows a different text from that of an ordinary empty first page.
    service.on("GET", "list", Reply::json({{"result", Json::array()}, {"tips", true}}));
    auto list = loadedList();
    EXPECT_EQ(footer(*list)->dataType(), 1u);
    EXPECT_EQ(footerText(*list), "暂无任何内容");
    EXPECT_FALSE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(*list->tableView()));
}

TEST_F(RefreshTableViewControllerTest, WithoutLoadingMoreTheTableHasNoFooterView)
{
    pages = 5;
    auto list = std::make_shared<TextListScreen>();
    // Overrides the constructor's setting before present loads the view. With five pages at the
    // service, the missing footer is due to this flag and not to a lack of data.
    list->setShowsPushToRefresh(false);
    present(std::make_shared<kit::NavigationController>(list));
    waitForAnswers(*list, 1);
    EXPECT_EQ(list->tableView()->tableFooterView(), nullptr);
    EXPECT_FALSE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(*list->tableView()));
}

TEST_F(RefreshTableViewControllerTest, TabRootsOfExactlyTheTabBarClassGetAShorterTable)
{
    struct Case {
        const char* name;
        bool derived;
        bool pushed;
        // Taken off the screen height to get the table's height: on the 667-point screen 113
        // leaves 554 and 64 leaves 603.
        double barsHeight;
    };
    const std::vector<Case> cases = {
        {"tab root", false, false, 113},
        {"pushed on a tab", false, true, 64},
        {"root of a derived tab bar", true, false, 64},
    };
    for (const kit::Size screen : {kit::Size{320, 568}, kit::Size{375, 667}}) {
        for (const auto& c : cases) {
            resetKit();
            std::shared_ptr<TestTabBarController> tabs = c.derived ? std::make_shared<DerivedTabBarController>()
                                                                   : std::make_shared<TestTabBarController>();
            auto first = std::make_shared<LongListScreen>();
            auto navigation = std::make_shared<kit::NavigationController>(first);
            tabs->setViewControllers({navigation, std::make_shared<kit::NavigationController>()});
            present(tabs, screen);
            // The list under test is the tab's root unless the case pushes a second one on top of
            // it.
            auto list = first;
            if (c.pushed) {
                list = std::make_shared<LongListScreen>();
                navigation->pushViewController(list, false);
                settle();
            }
            EXPECT_EQ(list->tableView()->frame().height(), screen.height - c.barsHeight)
                << c.name << " at " << screen.height;
            // The back-to-top button sits at the same place in every case.
            EXPECT_EQ(list->ToTopButton()->frame(),
                (kit::Rect{screen.width - 60, screen.height - 183, 50, 50}))
                << c.name;
        }
    }
}

TEST_F(RefreshTableViewControllerTest, TheBackToTopButtonFadesInAbove550)
{
    auto list = std::make_shared<LongListScreen>();
    present(std::make_shared<kit::NavigationController>(list));
    auto& table = *list->tableView();
    auto& button = *list->ToTopButton();
    EXPECT_EQ(button.alpha(), 0);
    EXPECT_EQ(button.superview(), list->view().get()) << "above the table, not in it";

    table.setContentOffset({0, 550});
    EXPECT_EQ(button.alpha(), 0) << "not at 550";
    // Empties the recorded animations, so the last entry below belongs to this fade and not to an
    // earlier one.
    kit::Animator::reset();
    table.setContentOffset({0, 551});
    // The fade does not start from 0: the alpha jumps to 0.8 and rises to 0.9 over 1.5 s. On the
    // way out it drops to 0.2 and runs down to 0.
    EXPECT_DOUBLE_EQ(button.alpha(), 0.8);
    const auto fadeIn = kit::Animator::history();
    ASSERT_FALSE(fadeIn.empty());
    EXPECT_EQ(fadeIn.back().property, "alpha");
    EXPECT_DOUBLE_EQ(fadeIn.back().duration, 1.5);
    EXPECT_EQ(kit::curveOf(fadeIn.back().options), kit::AnimationCurve::EaseIn);
    advance(1.5);
    EXPECT_DOUBLE_EQ(button.alpha(), 0.9);

    table.setContentOffset({0, 550});
    EXPECT_DOUBLE_EQ(button.alpha(), 0.2);
    EXPECT_EQ(kit::curveOf(kit::Animator::history().back().options), kit::AnimationCurve::EaseOut);
    advance(1.5);
    EXPECT_EQ(button.alpha(), 0);
}

TEST_F(RefreshTableViewControllerTest, BackToTopScrollsToTheFirstRowOrTheTopOfAnEmptyList)
{
    for (const long rows : {100L, 0L}) {
        resetKit();
        auto list = std::make_shared<LongListScreen>();
        list->rows = rows;
        present(std::make_shared<kit::NavigationController>(list));
        auto& table = *list->tableView();
        // Content to scroll through even without rows.
        table.setTableHeaderView(std::make_shared<kit::View>(kit::Rect{0, 0, 375, rows ? 0.0 : 3000.0}));
        table.reloadData();
        table.setContentOffset({0, 1200});
        // Longer than the 1.5 s fade, so the button is fully shown before it is pressed.
        advance(2);
        settle();
        list->ToTopButton()->sendActions(kit::ControlEvent::TouchUpInside);
        advance(1);
        settle();
        EXPECT_EQ(table.contentOffset().y, 0) << rows << " rows";
    }
}

TEST_F(RefreshTableViewControllerTest, SeparatorsGoOnlyWhenAsked)
{
    auto list = std::make_shared<LongListScreen>();
    present(std::make_shared<kit::NavigationController>(list));
    // Compared with the style found at the start rather than a fixed one, since false must leave
    // whatever is set.
    const auto before = list->tableView()->separatorStyle();
    list->selectStyleNone(false);
    EXPECT_EQ(list->tableView()->separatorStyle(), before);
    list->selectStyleNone(true);
    EXPECT_EQ(list->tableView()->separatorStyle(), kit::TableViewSeparatorStyle::None);
}

} // namespace
