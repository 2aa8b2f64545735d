// The task page against the fake service: the task record's readings, the card's texts,
// colours and ring as a table, the two segments and their requests, the offline copy of the
// first page (shown only for a first page that fails without network, never appended to a
// further page), the time line, opening a started task and refusing one not started, and a
// snapshot of the list.
#include "tests/task/TaskScreenTest.h"
#include "tests/support/AppTest.h"

#include "task/LumoBaseTaskListViewController.h"
#include "task/TaskCell.h"
#include "task/TaskDetailListViewController.h"
#include "task/TaskHistoryViewController.h"
#include "task/TaskInfo.h"
#include "task/TaskMainViewController.h"
#include "task/TaskViewController.h"

#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoCacheDatabase.h"
#include "ui/views/LumoLineView.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/controls/CircularProgressView.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace tasktest {
namespace {

namespace driver = kit::testing;
using graphics::Color;

// Green marks progress and completion, orange the text of the time still left, grey everything on
// a card that ran out uncompleted.
constexpr Color kListGreen = Color::rgb(19, 187, 63);
constexpr Color kListOrange = Color::rgb(255, 149, 16);
constexpr Color kListGrey = Color::rgb(180, 180, 180);

class TaskRecordTest : public testsupport::AppTest {};

// The record works out its flags and times from the clock while it is being made, so the expected
// values depend on the distance of the begin and end times from kNowMs.
TEST_F(TaskRecordTest, ReadsTheTaskAndFixesItsTimesWhenMade)
{
    struct Case {
        const char* name;
        Json record;
        bool complete;
        // Compared with isNotStart, which reads true once the begin time has passed and false
        // before; code that uses the flag has to go by this sense.
        bool started;
        long long secondsLeft;
        float progress;
    };
    // 90061000 ms ahead gives 90061 seconds. A begin time equal to now does not yet count as
    // begun. 1500 ms past the end gives -1, as the fraction is cut toward zero. No items gives a
    // share of 0 instead of a division by zero, and is not complete. Counts sent as texts are read
    // as numbers: 3 of 3 is complete, and an end half a day ago gives -43200. Null times read as
    // begun with 0 seconds left.
    const std::vector<Case> cases = {
        {"half done, begun a second ago", taskJson(1, "a", 2, 4, 1, kNowMs - 1000, kNowMs + 90061000), false, true,
            90061, 0.5F},
        {"begins this very millisecond", taskJson(2, "b", 0, 3, 1, kNowMs, kNowMs + 1000), false, false, 1, 0},
        {"begins tomorrow", taskJson(3, "c", 0, 3, 1, kNowMs + kDayMs, kNowMs + 2 * kDayMs), false, false, 172800, 0},
        {"no items at all", taskJson(4, "d", 0, 0, 1, kNowMs - kDayMs, kNowMs - 1500), false, true, -1, 0},
        {"every item done, counts as texts",
            {{"taskId", "5"}, {"taskItemFinishedCount", "3"}, {"taskItemCount", "3"}, {"state", "2"},
                {"beginTime", kNowMs - kDayMs}, {"endTime", kNowMs - kDayMs / 2}},
            true, true, -43200, 1},
        {"nulls everywhere",
            {{"taskId", nullptr}, {"title", nullptr}, {"taskItemFinishedCount", nullptr}, {"taskItemCount", nullptr},
                {"state", nullptr}, {"beginTime", nullptr}, {"endTime", nullptr}},
            false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto task = TaskInfo::initWithDictionary(c.record);
        EXPECT_EQ(task->isComplete, c.complete);
        EXPECT_EQ(task->isNotStart, c.started);
        EXPECT_EQ(task->secondsLeft, c.secondsLeft);
        EXPECT_FLOAT_EQ(task->progress(), c.progress);
    }
    // The strings show how the test clock stands: an end one hour ahead reads 01.01 09:00, so now
    // is 08:00 on 1 January in Shanghai, and one day earlier is 12.31 08:00.
    const auto task = TaskInfo::initWithDictionary(taskJson(9, "季度考核", 1, 2, 3, kNowMs - kDayMs, kNowMs + 3600000));
    EXPECT_EQ(task->taskId.integerValue(), 9);
    EXPECT_EQ(task->title.str(), "季度考核");
    EXPECT_EQ(task->taskStateType, 3);
    EXPECT_EQ(task->beginTimeString.str(), "12.31 08:00") << "Shanghai time";
    EXPECT_EQ(task->endTimeString.str(), "01.01 09:00");
    EXPECT_EQ(TaskInfo::initWithDictionary({{"title", nullptr}})->title.str(), "") << "a null title reads empty";
}

class TaskCardTest : public TaskScreenTest {};

TEST_F(TaskCardTest, TimeLeftStateAndRingAsATable)
{
    // Puts up a screen 375 wide before any card is made.
    show(std::make_shared<kit::ViewController>(), {375, 667});
    struct Case {
        const char* name;
        Json record;
        const char* lifeTime;
        Color lifeTimeColor;
        Color ringColor;
        const char* percent;
        Color percentColor;
        double progress;
    };
    // The begin time shared by all rows, a day ago, so that only the end, the state and the counts
    // vary.
    const long long past = kNowMs - kDayMs;
    // 90061 seconds are 86400 + 3600 + 60 + 1, shown as 1 day, 1 hour, 1 minute with the last
    // second dropped. Exactly 0 seconds left already counts as expired. States 2 and 3 are decided
    // before the time: they keep their own text and green even when the end has passed. The
    // percent is rounded, so 2 of 3 reads 67%.
    const std::vector<Case> cases = {
        {"one day, hour, minute and second left", taskJson(1, "t", 1, 4, 1, past, kNowMs + 90061000),
            "剩余1天1小时1分", kListOrange, kListGreen, "25%", kListGreen, 0.25},
        {"59 seconds left: the seconds are dropped", taskJson(2, "t", 0, 4, 1, past, kNowMs + 59000),
            "剩余0天0小时0分", kListOrange, kListGreen, "0%", kListGreen, 0},
        {"no time left", taskJson(3, "t", 2, 3, 1, past, kNowMs), "已过期", kListGrey, kListGrey, "67%", kListGrey,
            2.0 / 3},
        {"open past its end", taskJson(4, "t", 0, 0, 0, past, kNowMs - 1000), "已过期", kListGrey, kListGrey, "0%",
            kListGrey, 0},
        {"completed after its end stays green", taskJson(5, "t", 3, 3, 3, past, kNowMs - 1000), "超时完成", kListGreen,
            kListGreen, "100%", kListGreen, 1},
        {"completed", taskJson(6, "t", 2, 2, 2, past, kNowMs - 1000), "已完成", kListGreen, kListGreen, "100%",
            kListGreen, 1},
        {"no items: never complete, no share", taskJson(7, "t", 0, 0, 1, past, kNowMs + kDayMs), "剩余1天0小时0分",
            kListOrange, kListGreen, "0%", kListGreen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is a temporary that is gone after this statement, so the cell must have taken
        // what it shows while it was being made.
        const auto cell = TaskCell::initWithEnterpriseTask(*TaskInfo::initWithDictionary(c.record));
        EXPECT_EQ(cell->lifeTimeLabel()->text(), c.lifeTime);
        EXPECT_EQ(cell->lifeTimeLabel()->textColor(), c.lifeTimeColor);
        EXPECT_EQ(cell->progressView()->fillColor(), c.ringColor);
        // Compared with a tolerance because 2 of 3 has no exact binary value.
        EXPECT_NEAR(cell->progressView()->progress(), c.progress, 1e-6);
        EXPECT_EQ(cell->percentLabel()->text(), c.percent);
        EXPECT_EQ(cell->percentLabel()->textColor(), c.percentColor);
    }
}

TEST_F(TaskCardTest, CardLayout)
{
    show(std::make_shared<kit::ViewController>(), {375, 667});
    const auto cell = TaskCell::initWithEnterpriseTask(
        *TaskInfo::initWithDictionary(taskJson(1, "新员工入职培训", 1, 4, 1, kNowMs - kDayMs, kNowMs + kDayMs)));
    EXPECT_EQ(cell->frame(), (kit::Rect{0, 0, 375, 105}));
    EXPECT_EQ(TaskCell::Height(), 105);
    // 318.75 less 10 gives 308.75. With the left edge at 56.25 the card ends at 365, which leaves
    // 10 to the right of it.
    const double cardWidth = 0.85 * 375 - 10;
    EXPECT_EQ(cell->cardView()->frame(), (kit::Rect{0.15 * 375, 5, cardWidth, 95}));
    // The dot's centre lies at 28.125, the middle of the 56.25 wide strip to the left of the card.
    EXPECT_EQ(cell->dotView()->frame(), (kit::Rect{0.075 * 375 - 6, 20, 12, 12}));
    EXPECT_EQ(cell->titleLabel()->frame(), (kit::Rect{15, 10, cardWidth - 15, 25}));
    EXPECT_EQ(cell->titleLabel()->text(), "新员工入职培训");
    EXPECT_EQ(cell->timeLabel()->text(), "时间:12.31 08:00 -- 01.02 08:00");
    // Only the origin is fixed; the label's size follows its text, limited to 225 in width by the
    // next check.
    EXPECT_EQ(cell->timeLabel()->frame().origin, (kit::Point{15, 45}));
    EXPECT_LE(cell->timeLabel()->frame().width(), 0.6 * 375);
    // The line below hangs on the measured height of the time label and is cut to a whole number,
    // so a taller text pushes it down instead of overlapping it.
    const double lifeTimeTop = std::trunc(45 + cell->timeLabel()->frame().height() + 5);
    EXPECT_EQ(cell->lifeTimeLabel()->frame(), (kit::Rect{15, lifeTimeTop, 0.6 * 375, 20}));
    // The ring keeps 10 to the card's right edge and, as 35 + 50 is 85 of 95, 10 to its bottom
    // edge.
    EXPECT_EQ(cell->progressView()->frame(), (kit::Rect{cardWidth - 60, 35, 50, 50}));
    EXPECT_EQ(cell->progressView()->backgroundColor(), Color::rgb(222, 222, 222));
    EXPECT_EQ(cell->percentLabel()->frame().center(), cell->progressView()->frame().center());
}

class TaskPageTest : public TaskScreenTest {
protected:
    // Answers state s, page n with pages[s][n - 1] (an empty list past the last page).
    void servePages(std::vector<Json> toDo, std::vector<Json> done = {})
    {
        // The handler runs long after servePages has returned, so it owns copies of the pages. A
        // state other than 2 is answered from the to-do pages.
        service.on("GET", kTasksPath, [toDo, done](const testsupport::RecordedRequest& request) {
            const auto& pages = request.param("state") == "2" ? done : toDo;
            // Pages count from 1, so page 1 is entry 0. The number is unsigned: a page 0 would
            // wrap to a huge index and be answered with an empty list, not with a read outside the
            // vector.
            const auto page = static_cast<std::size_t>(std::stoll(request.param("page")));
            return testsupport::Reply::json(listAnswer(page - 1 < pages.size() ? pages[page - 1] : Json::array()));
        });
    }

    // The navigation controller is kept in the fixture so that tests can read its stack and drop
    // it when they open the page a second time.
    std::shared_ptr<TaskMainViewController> openPage()
    {
        auto page = std::make_shared<TaskMainViewController>();
        navigation_ = present(page, {375, 667});
        return page;
    }

    // The cast is to a reference and the index goes through at(), so a wrong class or a missing
    // segment throws instead of giving a null to check.
    static LumoBaseTaskListViewController& list(TaskMainViewController& page, std::size_t index)
    {
        return dynamic_cast<LumoBaseTaskListViewController&>(*page.viewControllers().at(index));
    }

    // Makes rows with rising ids and titles to match, the first of tasks(60, 4) being "任务60". The
    // finished count runs 0, 1, 2 of 3 and starts over, so none of them is complete; the end is
    // three days ahead.
    static Json tasks(long long first, int count, long long begin = kNowMs - kDayMs)
    {
        Json rows = Json::array();
        for (int k = 0; k < count; ++k)
            rows.push_back(taskJson(first + k, "任务" + std::to_string(first + k), k % 3, 3, 1, begin, kNowMs + 3 * kDayMs));
        return rows;
    }

    // The request for the state's page; fails the test when there is none.
    testsupport::RecordedRequest request(const std::string& state, const std::string& page)
    {
        // Gives the first match in the order of recording, so a request repeated for the same
        // state and page is not noticed here.
        for (const auto& recorded : service.requests(kTasksPath))
            if (recorded.param("state") == state && recorded.param("page") == page)
                return recorded;
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an empty request handed back for the caller's own checks.
        ADD_FAILURE() << "no request for state " << state << ", page " << page;
        return {};
    }

    // An empty optional compares unequal to any answer, so a copy that was never stored fails the
    // comparison without a check of its own.
    static std::optional<Json> offlineCopy(const char* code)
    {
        return LumoCacheDatabase::shareInstance().queryJSONDataWithFunctionCode(code);
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(TaskPageTest, TwoSegmentsEachAskingForItsStateAndKeepingItsFirstPage)
{
    // The first to-do page is full at 10 rows, the page size, and the second has 2. The done ids
    // start at 50, so rows of one segment cannot pass for those of the other.
    servePages({tasks(1, 10), tasks(11, 2)}, {tasks(50, 3)});
    auto page = openPage();
    ASSERT_EQ(page->viewControllers().size(), 2u);
    EXPECT_THAT(page->segmentedItems(), testing::ElementsAre("待办任务", "已办任务"));
    EXPECT_NE(dynamic_cast<TaskViewController*>(page->viewControllers()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<TaskHistoryViewController*>(page->viewControllers()[1].get()), nullptr);
    auto& toDo = list(*page, 0);
    auto& done = list(*page, 1);
    // The same numbers go out as the state parameter: 1 for the to-do list, 2 for the done list.
    EXPECT_EQ(toDo.taskInterfaceType, 1u);
    EXPECT_EQ(done.taskInterfaceType, 2u);

    ASSERT_TRUE(settleUntil([&] { return toDo.taskInfos.size() == 10; }));
    const auto first = request("1", "1");
    EXPECT_EQ(first.param("state"), "1");
    EXPECT_EQ(first.param("page"), "1");
    EXPECT_EQ(first.param("pageSize"), "10");
    EXPECT_EQ(first.param("userId"), "7");
    EXPECT_EQ(first.param("companyId"), "9");
    // The stored copy is the whole answer with its envelope, not just the rows, so it can be read
    // back in the same way as a fresh answer.
    EXPECT_EQ(offlineCopy(LumoBaseTaskListViewController::kToDoFunctionCode), listAnswer(tasks(1, 10)));
    EXPECT_FALSE(toDo.lineView()->isHidden());
    // 667 less 64, 56 and 49 leaves 498.
    EXPECT_EQ(toDo.tableView()->frame().height(), 667 - 64 - 56 - 49) << "a tab root leaves room for the tab bar";

    // True asks for the next page and appends it: 10 rows become 12, where a reload would have
    // replaced them.
    toDo.reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return toDo.taskInfos.size() == 12; }));
    EXPECT_EQ(request("1", "2").param("pageSize"), "10");
    EXPECT_EQ(offlineCopy(LumoBaseTaskListViewController::kToDoFunctionCode), listAnswer(tasks(1, 10)))
        << "a further page is no offline copy";

    // The container loads both pages' views, so the done list asks at once too.
    page->segmentedControl()->setSelectedSegmentIndex(1);
    // The test calls the handler itself after setting the index, in place of a tap on the segment.
    page->clickSegmentrdControl(*page->segmentedControl());
    ASSERT_TRUE(settleUntil([&] { return done.taskInfos.size() == 3; }));
    EXPECT_EQ(page->currentViewController().get(), &done);
    EXPECT_EQ(request("2", "1").param("pageSize"), "10");
    // Each list stores under its own code, so the done page's copy does not overwrite that of the
    // to-do page.
    EXPECT_EQ(offlineCopy(LumoBaseTaskListViewController::kDoneFunctionCode), listAnswer(tasks(50, 3)));
}

TEST_F(TaskPageTest, AFailedFirstPageShowsTheOfflineCopyOnlyWithoutNetwork)
{
    struct Case {
        const char* name;
        bool reachable;
        // The user signed in when the copy was stored; 0 for none stored.
        long long storedBy;
        std::size_t rows;
    };
    // Only the second row meets all the conditions. The first has a copy of user 7 but the network
    // is up; the third has no copy; the fourth has one that belongs to user 8 while 7 is signed
    // in.
    const std::vector<Case> cases = {
        {"server failure, network up", true, 7, 0},
        {"no network, a stored copy", false, 7, 4},
        {"no network, nothing stored", false, 0, 0},
        {"no network, another user's copy", false, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copies of the rows before; otherwise "nothing stored" would find the one left
        // by "a stored copy".
        AppDelegateManager::shareInstance().cleanJSONList();
        if (c.storedBy != 0) {
            // A copy is kept for whoever is signed in when it is stored, so the user is switched
            // for the insert and set back to 7 before the page opens.
            LoginResultInfo::sharedLoginResult()->userId = c.storedBy;
            AppDelegateManager::shareInstance().insertJSONDataWithJson(
                listAnswer(tasks(60, 4)), 0, LumoBaseTaskListViewController::kToDoFunctionCode);
            LoginResultInfo::sharedLoginResult()->userId = 7;
        }
        // The service fails in the same way in all rows, so the reachability set below is what
        // decides whether the copy may be shown.
        service.on("GET", kTasksPath, testsupport::Reply::withStatus(500));
        if (!c.reachable)
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
        auto page = openPage();
        auto& toDo = list(*page, 0);
        // The spinner may not exist yet, hence the null check. Its stopping marks the end of the
        // load, which the row count alone could not show where 0 rows are expected.
        ASSERT_TRUE(settleUntil(
            [&] { return toDo.activityIndicatorView() && !toDo.activityIndicatorView()->isAnimating(); }));
        drain();
        ASSERT_EQ(toDo.taskInfos.size(), c.rows);
        if (c.rows > 0) {
            // Stops at the stored rows, whose ids start at 60; the service has sent no row in this
            // test.
            EXPECT_EQ(toDo.taskInfos.front()->title.str(), "任务60");
            EXPECT_FALSE(toDo.lineView()->isHidden());
        }
        // Ends the forced network status, then drops the navigation controller before the kit is
        // reset and a fresh screen put up, so the next row's page starts without the views of this
        // one.
        net::Reachability::shared().useProbe();
        navigation_.reset();
        driver::resetKit();
        show(std::make_shared<kit::ViewController>());
    }
}

TEST_F(TaskPageTest, AFailedFurtherPageWithoutNetworkAppendsNoCopy)
{
    servePages({tasks(1, 10)});
    auto page = openPage();
    auto& toDo = list(*page, 0);
    // The first page has to succeed while the network is up, since that is what stores the copy
    // this test must not see again.
    ASSERT_TRUE(settleUntil([&] { return toDo.taskInfos.size() == 10; }));
    service.on("GET", kTasksPath, testsupport::Reply::withStatus(500));
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    toDo.reloadTableViewDataSourceIsLoadMore(true);
    // A failed further page leaves no row to wait for, so the pending work is drained before the
    // count is read.
    drain();
    EXPECT_EQ(toDo.taskInfos.size(), 10u) << "the first page's copy is not appended again";
    // The number stays at the last page that arrived, so another attempt asks for page 2 again and
    // skips nothing.
    EXPECT_EQ(toDo.pageNumber(), 1);
    net::Reachability::shared().useProbe();
}

TEST_F(TaskPageTest, AnEmptyFirstPageHidesTheTimeLine)
{
    servePages({Json::array()});
    auto page = openPage();
    auto& toDo = list(*page, 0);
    // Two requests are awaited because both segments load when the page opens; the spinner belongs
    // to the to-do list alone.
    ASSERT_TRUE(settleUntil([&] { return service.count(kTasksPath) == 2 && !toDo.activityIndicatorView()->isAnimating(); }));
    drain();
    EXPECT_TRUE(toDo.taskInfos.empty());
    EXPECT_TRUE(toDo.lineView()->isHidden());
    // The picture for an empty list takes the place of the hidden line.
    EXPECT_FALSE(toDo.noContentImageView()->isHidden());
}

TEST_F(TaskPageTest, AStartedTaskOpensItsItemsAndOneNotStartedIsRefused)
{
    // The begin times sit on both sides of the limit: one millisecond ago is started, exactly now
    // is not, and neither is tomorrow. The first task has 2 of 2 items done, which the opened page
    // must show as its completion flag.
    Json rows = Json::array({taskJson(31, "已开始", 2, 2, 2, kNowMs - 1, kNowMs + kDayMs),
        taskJson(32, "正好现在开始", 0, 2, 1, kNowMs, kNowMs + kDayMs),
        taskJson(33, "明天开始", 0, 2, 1, kNowMs + kDayMs, kNowMs + 2 * kDayMs)});
    servePages({rows});
    service.on("GET", kTaskItemsPath, testsupport::Reply::json(listAnswer(Json::array())));
    auto page = openPage();
    auto& toDo = list(*page, 0);
    ASSERT_TRUE(settleUntil([&] { return toDo.taskInfos.size() == 3; }));

    // Rows 1 and 2 are selected by calling the table's handler directly, with section 0.
    for (const std::size_t row : {1u, 2u}) {
        SCOPED_TRACE(row);
        toDo.didSelectRow(*toDo.tableView(), {0, static_cast<long>(row)});
        kit::testing::settle();
        EXPECT_EQ(navigation_->viewControllers().size(), 1u);
        EXPECT_THAT(messages(), testing::Contains("任务未开始,请耐心等待哦"));
        // Lets the message run out, so that the second refusal has to show its own.
        advance(5);
        kit::testing::settle();
    }

    auto cells = driver::findAllOf<TaskCell>();
    ASSERT_EQ(cells.size(), 3u);
    // A real tap on the first card, so the way from the touch to the selected row is covered as
    // well.
    ASSERT_TRUE(driver::tap(*cells[0]));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto detail = std::dynamic_pointer_cast<TaskDetailListViewController>(navigation_->viewControllers().back());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->taskId.integerValue(), 31);
    EXPECT_TRUE(detail->isCompletion);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    // The opened page asks for its items by itself, and exactly once.
    ASSERT_TRUE(settleUntil([&] { return service.count(kTaskItemsPath) == 1; }));
    EXPECT_EQ(detail->title(), "任务详情");
}

TEST_F(TaskPageTest, SnapshotOfTheTaskList)
{
    // Four looks in one list: 1 of 4 with a day, an hour and a minute left, expired with nothing
    // done, completed late, and completed in time.
    Json rows = Json::array({taskJson(1, "新员工入职培训", 1, 4, 1, kNowMs - kDayMs, kNowMs + 90061000),
        taskJson(2, "安全生产月", 0, 3, 1, kNowMs - 2 * kDayMs, kNowMs - 1000),
        taskJson(3, "季度考核", 3, 3, 3, kNowMs - 3 * kDayMs, kNowMs - kDayMs),
        taskJson(4, "产品知识", 2, 2, 2, kNowMs - 3 * kDayMs, kNowMs + kDayMs)});
    servePages({rows});
    auto page = openPage();
    ASSERT_TRUE(settleUntil([&] { return list(*page, 0).taskInfos.size() == 4; }));
    // Outstanding work is finished before the picture is taken, so that it shows the settled list.
    drain();
    const auto path = home() / "task_list.png";
    ASSERT_TRUE(kit::testing::keepSnapshot(path));
    // The check is that the picture was written; its pixels are not compared with a stored one.
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace tasktest
