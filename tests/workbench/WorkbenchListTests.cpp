// The workbench two-tab pages and their lists: requests of five items with the filter as body,
// normal and search pages counted apart, the report type chosen by a filter, the sent list's
// reload after a send or a recall, failures that keep the rows, the rows' report screens, the
// post button, and the search bar's order of texts and calls.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/workbench/WorkbenchTest.h"

#include "workbench/LumoWorbenchSearchView.h"
#include "workbench/lists/LumoBaseWorkbenchSearchViewController.h"
#include "workbench/lists/LumoBaseWorkbenchSegmentedPageViewController.h"

#include "foundations/circles/LumoPostSubjectView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace workbenchtest {
namespace {

// Opens a two-tab page in a navigation controller, scripts what the server gives for each page
// number, and reads back what the lists asked for. In these tests tab 0 is the received list and
// tab 1 the sent one; both load when the page opens, so both paths are scripted beforehand.
class WorkbenchListTest : public WorkbenchTest {
protected:
    // Keeps the navigation controller in the member, where the tests look for report screens
    // pushed on top of the page.
    template <typename Page> std::shared_ptr<Page> openPage()
    {
        auto page = std::make_shared<Page>();
        navigation_ = present(page);
        return page;
    }

    // Casts to a reference, so a tab of another type throws std::bad_cast and a tab index past the
    // end is the caller's mistake.
    static LumoBaseWorkbenchSearchViewController& list(LumoBaseWorkbenchSegmentedPageViewController& page, long tab)
    {
        return dynamic_cast<LumoBaseWorkbenchSearchViewController&>(*page.viewControllers()[std::size_t(tab)]);
    }

    // Answers the path's pages from the list (page n gets pages[n - 1], later pages nothing).
    void servePages(const char* path, std::vector<Json> pages)
    {
        // The pages are captured by value and outlive this call. Page numbers start at 1: with two
        // pages given, page 2 reads index 1 and page 3 gets an empty array. Calling servePages
        // again for a path changes what its later requests receive.
        service.on("POST", path, [pages](const testsupport::RecordedRequest& request) {
            const auto page = std::size_t(std::stoll(request.param("page")));
            return Reply::json(answer(page - 1 < pages.size() ? pages[page - 1] : Json::array()));
        });
    }

    // Lists one parameter over all requests to the path in the order they came, which lets a test
    // check a whole sequence of pages at once.
    std::vector<std::string> asked(const char* path, const char* parameter) const
    {
        std::vector<std::string> values;
        for (const auto& request : service.requests(path))
            values.push_back(request.param(parameter));
        return values;
    }

    std::shared_ptr<kit::NavigationController> navigation_;
};

// Loads two normal pages, then two search pages, then clears the search. The normal rows and their
// page number have to survive the search untouched.
TEST_F(WorkbenchListTest, NormalAndSearchPagesAreCountedApart)
{
    servePages(kReceivedPath, {items(1, 5), items(6, 2)});
    servePages(kSentPath, {items(100, 1)});
    auto page = openPage<LumoWorkbenchReportViewController>();
    auto& received = list(*page, 0);
    ASSERT_TRUE(settleUntil([&] { return received.datas().size() == 5; }));
    received.reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return received.datas().size() == 7; }));
    const auto first = service.requests(kReceivedPath).front();
    EXPECT_EQ(first.param("pageSize"), "5");
    // The reports page sends -1 as long as no filter has chosen a type.
    EXPECT_EQ(first.param("type"), "-1");
    EXPECT_EQ(first.param("userId"), "42");
    EXPECT_EQ(first.json(), Json::object());

    // Typing alone never searches; the search key with a blank text neither.
    auto& field = *received.searchView()->textField();
    ASSERT_TRUE(kit::testing::typeInto(field, "  "));
    ASSERT_TRUE(kit::testing::pressReturn());
    drain();
    // The count stays at the two normal pages, so the blank text did not reach the server.
    EXPECT_EQ(service.count(kReceivedPath), 2u);
    field.setText("");

    // The same path now gives other rows, starting at item 50, so rows of the search cannot be
    // taken for those loaded before it.
    servePages(kReceivedPath, {items(50, 5), items(60, 1)});
    ASSERT_TRUE(kit::testing::typeInto(field, "王芳"));
    drain();
    EXPECT_EQ(service.count(kReceivedPath), 2u);
    ASSERT_TRUE(kit::testing::pressReturn());
    // The size alone could mislead, since a first normal page has five rows as well; the search
    // flag settles it.
    ASSERT_TRUE(settleUntil([&] { return received.datas().size() == 5 && received.isSearchList(); }));
    EXPECT_EQ(page->query(), "王芳");
    const auto search = service.last(kReceivedPath);
    EXPECT_EQ(search.param("page"), "1");
    // A search here sends its unset filter fields as empty texts, while a normal request sends an
    // empty object.
    EXPECT_EQ(search.json(), (Json{{"queryCond", "王芳"}, {"startTime", ""}, {"endTime", ""}, {"commentState", ""}}));
    received.reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return received.datas().size() == 6; }));
    // The search starts again at page 1 and counts up by itself, though the normal list had
    // already reached page 2.
    EXPECT_THAT(asked(kReceivedPath, "page"), testing::ElementsAre("1", "2", "1", "2"));

    // Clearing the text brings back the rows from before the search.
    ASSERT_TRUE(kit::testing::tap(field));
    // The search key ended editing, hence the tap before it; two backspaces remove the two
    // characters of the name.
    ASSERT_TRUE(kit::testing::deleteBackward(2));
    drain();
    EXPECT_FALSE(received.isSearchList());
    ASSERT_EQ(received.datas().size(), 7u);
    // The server would now answer with item 50, so item 1 in front shows that the old rows were
    // kept in memory and not asked for again.
    EXPECT_EQ(received.datas().front()->taskItemId.integerValue(), 1);
}

// On the reports page the filter's commentState travels as the type parameter: the sent list asks
// first with -1 and, once the filter is confirmed, with 18.
TEST_F(WorkbenchListTest, AFilterOnTheReportsPageAsksForItsReportType)
{
    servePages(kReceivedPath, {items(1, 2)});
    servePages(kSentPath, {items(100, 2)});
    auto page = openPage<LumoWorkbenchReportViewController>();
    auto& sent = list(*page, 1);
    ASSERT_TRUE(settleUntil([&] { return sent.datas().size() == 2; }));
    auto filter = LumoTaskItemParamVo::initWithQueryCond("");
    filter->commentState = "18";
    // The second argument is the index of the tab the filter applies to, here the sent list.
    page->didSeletedDetermineForItemParamVo(filter, 1);
    ASSERT_TRUE(settleUntil([&] { return service.count(kSentPath) == 2; }));
    EXPECT_THAT(asked(kSentPath, "type"), testing::ElementsAre("-1", "18"));
    EXPECT_TRUE(sent.isSearchList());
}

// Goes from the post button through the menu to a report screen, reports success from there, and
// expects the sent list to start over while the received list is left alone.
TEST_F(WorkbenchListTest, TheReportMenuSendsAndTheSentListReloads)
{
    servePages(kReceivedPath, {items(1, 1)});
    servePages(kSentPath, {items(100, 5), items(105, 5)});
    auto page = openPage<LumoWorkbenchReportViewController>();
    auto& sent = list(*page, 1);
    auto& received = list(*page, 0);
    ASSERT_TRUE(settleUntil([&] { return sent.datas().size() == 5 && received.datas().size() == 1; }));
    sent.reloadTableViewDataSourceIsLoadMore(true);
    // Two pages are loaded first so that the reload can be seen: it takes the list from ten rows
    // back to five.
    ASSERT_TRUE(settleUntil([&] { return sent.datas().size() == 10; }));

    auto button = page->reportButton();
    ASSERT_TRUE(button);
    // The button sits 28 from the right edge and 65 from the bottom, which puts its left side at
    // 375 - 28 - 53 = 294.
    EXPECT_EQ(button->frame(), kit::Rect(375 - 28 - 53, page->view()->bounds().height() - 65 - 53, 53, 53));
    ASSERT_TRUE(kit::testing::tap(*button));
    advance(0.5);
    kit::testing::settle();
    // The post button hides while the menu is open and has to be back once a report screen has
    // been pushed.
    EXPECT_TRUE(button->isHidden());
    auto* menu = kit::testing::findOf<LumoPostSubjectView>();
    ASSERT_TRUE(menu);
    advance(1);
    kit::Button* weekly = nullptr;
    // Looks for the weekly entry by its tag. The close button is ruled out by identity, as a tag
    // alone need not be unique.
    for (auto* candidate : kit::testing::findAllOf<kit::Button>(menu, false))
        if (candidate->tag() == 2 && candidate != menu->closeButton().get())
            weekly = candidate;
    ASSERT_TRUE(weekly);
    ASSERT_TRUE(kit::testing::tap(*weekly));
    advance(0.5);
    advance(0);
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto sending = std::dynamic_pointer_cast<ReportStandIn>(navigation_->topViewController());
    ASSERT_TRUE(sending);
    EXPECT_EQ(sending->title, "周报");
    EXPECT_EQ(sending->type, 19);
    EXPECT_FALSE(button->isHidden());

    // Taken just before the success is reported, so that any reload of the received list after it
    // would show.
    const std::size_t receivedAsked = service.count(kReceivedPath);
    sending->sendReportSuccess({{"flag", true}});
    // The third request is the reload, after pages 1 and 2. Waiting for five rows as well makes
    // sure its answer has replaced the old ten.
    ASSERT_TRUE(settleUntil([&] { return service.count(kSentPath) == 3 && sent.datas().size() == 5; }));
    // The page ends up on the sent tab, where the new report is listed.
    EXPECT_EQ(page->index(), 1);
    EXPECT_EQ(service.last(kSentPath).param("page"), "1");
    EXPECT_EQ(service.count(kReceivedPath), receivedAsked) << "the received list is not reloaded";
}

// This page has a single kind of report, so its button pushes the report screen without a menu in
// between.
TEST_F(WorkbenchListTest, TheStoreDisplayButtonOpensItsReportAtOnce)
{
    servePages(kReceivedPath, {});
    servePages(kSentPath, {});
    auto page = openPage<LumoWorkbenchStoreViewController>();
    ASSERT_TRUE(page->reportButton());
    ASSERT_TRUE(kit::testing::tap(*page->reportButton()));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto sending = std::dynamic_pointer_cast<ReportStandIn>(navigation_->topViewController());
    ASSERT_TRUE(sending);
    EXPECT_EQ(sending->title, "陈列报告");
    EXPECT_EQ(sending->type, 14);
}

// Runs each kind of failure against a list with rows, where they must stay, and then against an
// empty list, where the picture must stay.
TEST_F(WorkbenchListTest, AFailedPageKeepsTheRowsAndAnEmptyListShowsItsPicture)
{
    servePages(kReceivedPath, {items(1, 5)});
    servePages(kSentPath, {});
    auto page = openPage<LumoWorkbenchStorePatrolViewController>();
    auto& received = list(*page, 0);
    auto& sent = list(*page, 1);
    ASSERT_TRUE(settleUntil([&] { return received.datas().size() == 5 && service.count(kSentPath) == 1; }));
    drain();
    EXPECT_TRUE(received.noContentImageView()->isHidden());
    EXPECT_FALSE(sent.noContentImageView()->isHidden()) << "an empty first page shows the picture";

    // The time-out's answer waits at the gate until the client has given up on it.
    testsupport::AnswerGate late;
    // Only the time-out entry carries a valid answer, with one row. If it were accepted late, the
    // list would grow from five rows to six.
    const std::pair<const char*, Reply> failures[] = {
        {"failure envelope", Reply::json({{"flag", false}, {"msg", "服务繁忙"}})},
        {"not JSON", Reply::text("<html>")},
        {"time-out", Reply::json(answer(items(9, 1)))},
        {"server error", Reply::withStatus(500)},
    };
    for (const auto& [name, reply] : failures) {
        SCOPED_TRACE(name);
        // Comparing with a std::string compares the characters; two plain C strings would be
        // compared by address.
        const bool timesOut = name == std::string("time-out");
        if (timesOut) {
            // Shortens the wait for this one case; the normal interval is put back below, before
            // the next failure runs.
            core().setTimeoutInterval(0.5);
            service.on("POST", kReceivedPath, late.hold(reply));
        } else {
            service.on("POST", kReceivedPath, reply);
        }
        const auto before = service.count(kReceivedPath);
        received.reloadTableViewDataSourceIsLoadMore(true);
        // Makes sure the request has reached the server, so that the unchanged rows are the result
        // of the failure and not of a request still to come.
        ASSERT_TRUE(settleUntil([&] { return service.count(kReceivedPath) == before + 1; }));
        if (timesOut) {
            uitest::waitForTimeOut();
            // The order matters: released any earlier, the answer would arrive in time and count
            // as a success.
            late.release();
            core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        }
        advance(31);
        drain();
        EXPECT_EQ(received.datas().size(), 5u);
        EXPECT_TRUE(received.noContentImageView()->isHidden());
    }
    // Without a network nothing is sent and the rows stay too.
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    const auto before = service.count(kReceivedPath);
    // False asks for the first page again, the case in which a list might clear itself before the
    // answer; without a network the rows must remain.
    received.reloadTableViewDataSourceIsLoadMore(false);
    drain();
    EXPECT_EQ(service.count(kReceivedPath), before);
    EXPECT_EQ(received.datas().size(), 5u);
    EXPECT_FALSE(received.activityIndicatorView()->isAnimating());
    // Takes back the forced status, as the sent list below needs its request to go out.
    net::Reachability::shared().useProbe();

    service.on("POST", kSentPath, Reply::withStatus(500));
    sent.reloadTableViewDataSourceIsLoadMore(false);
    ASSERT_TRUE(settleUntil([&] { return service.count(kSentPath) == 2; }));
    drain();
    // The first page of this list was empty and the reload failed, so there is still nothing to
    // show but the picture.
    EXPECT_FALSE(sent.noContentImageView()->isHidden());
}

// The screen a row opens depends on its tab and its data: a received item without a taskItemUserId
// opens the task screen, one with it the received report, and a row of the sent tab the sent
// report.
TEST_F(WorkbenchListTest, RowsOpenTheirReportScreens)
{
    // The null is set on the first item alone, so the two rows differ in what decides their
    // screen.
    servePages(kReceivedPath, {Json::array({item(1, "未派发", {{"taskItemUserId", nullptr}}), item(2, "收到的")})});
    servePages(kSentPath, {items(100, 5), items(105, 5)});
    auto page = openPage<LumoWorkbenchReportViewController>();
    auto& received = list(*page, 0);
    auto& sent = list(*page, 1);
    ASSERT_TRUE(settleUntil([&] { return received.datas().size() == 2 && sent.datas().size() == 5; }));
    drain();
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "workbench-report-list.png"));

    struct Case {
        LumoBaseWorkbenchSearchViewController* list;
        long row;
        const char* kind;
    };
    // The sent case comes last because it changes its list through the screen's delegate.
    const Case cases[] = {{&received, 0, "sendTask"}, {&received, 1, "received"}, {&sent, 0, "sent"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Calls the selection method directly, so the row does not need to be visible or its tab
        // to be in front.
        c.list->didSelectRow(*c.list->tableView(), {0, c.row});
        ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
        auto screen = std::dynamic_pointer_cast<ReportStandIn>(navigation_->topViewController());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->kind, c.kind);
        if (std::string(c.kind) == "sendTask")
            EXPECT_EQ(screen->title, "报告详情");
        else
            EXPECT_EQ(screen->type, -1) << "the reports page hands over all reports";
        if (std::string(c.kind) == "sent") {
            // A recall during a search reloads normal page 1 in place of the rows.
            sent.reloadTableViewDataSourceIsLoadMore(true);
            ASSERT_TRUE(settleUntil([&] { return sent.datas().size() == 10; }));
            // Marks the list as searching without running a search, which is enough to see the
            // recall switch it back.
            sent.setIsSearchList(true);
            auto delegate = screen->delegate.lock();
            // The screen's link to its delegate is weak; this checks that the list behind it is
            // still alive.
            ASSERT_TRUE(delegate);
            delegate->withdrawalTaskItem(sent.datas().front());
            // Pages 1 and 2 made two requests and the recall makes the third, which brings the ten
            // rows back to five.
            ASSERT_TRUE(settleUntil([&] { return service.count(kSentPath) == 3 && sent.datas().size() == 5; }));
            EXPECT_FALSE(sent.isSearchList());
            EXPECT_EQ(service.last(kSentPath).json(), Json::object());
            delegate->deleteTaskItem(sent.datas().front());
            // A deletion takes the row out at once, from five to four, with no reload to wait for.
            EXPECT_EQ(sent.datas().size(), 4u);
        }
        // Brings the stack back to one controller, so that the next round's wait for two sees its
        // own push.
        navigation_->popViewController(false);
        kit::testing::settle();
    }
}

// Text blocks, delegate calls and the cancel block all write into one list, so their order across
// the three can be checked, which separate counters could not show.
TEST_F(WorkbenchListTest, TheSearchBarReportsItsTextsAndCallsInOrder)
{
    struct Recorder : LumoWorbenchSearchViewDelegate {
        void textFieldWillShow(kit::TextField&) override { events->push_back("begin"); }
        void textFieldDidEnded(kit::TextField&) override { events->push_back("end"); }
        void textFieldDidSelectedRuturn(kit::TextField&) override { events->push_back("return"); }
        // Points at the test's own vector and has no initial value, so it must be set before the
        // bar makes its first call.
        std::vector<std::string>* events;
    };
    std::vector<std::string> events;
    auto recorder = std::make_shared<Recorder>();
    recorder->events = &events;
    int taps = 0;
    // The bar takes the block for its filter button, the block for its text, the delegate and the
    // cancel block, in that order. The text block is already called while the bar is being made.
    auto bar = LumoWorbenchSearchView::signal_showSearchForButtonSelectBlock(
        [&](kit::Button&) { ++taps; }, [&](const std::string& text) { events.push_back("text:" + text); }, recorder,
        [&](const std::string& text) { events.push_back("cancel:" + text); });
    EXPECT_EQ(bar->frame(), kit::Rect(0, 0, 375, 50));
    // The pieces fill the width with gaps of 10: the field ends at 10 + 315 = 325, the button
    // starts at 335 and ends at 365, and 10 remain to the edge of 375.
    EXPECT_EQ(bar->chooseButtton()->frame(), kit::Rect(335, 10, 30, 30));
    EXPECT_EQ(bar->textField()->frame(), kit::Rect(10, 10, 315, 30));
    EXPECT_EQ(bar->textField()->placeholder(), "搜索姓名");
    auto holder = std::make_shared<kit::ViewController>();
    show(holder);
    holder->view()->addSubview(bar);
    kit::testing::settle();

    ASSERT_TRUE(kit::testing::typeInto(*bar->textField(), "王"));
    ASSERT_TRUE(kit::testing::pressReturn());
    // The search key ended editing, so the field needs a new tap before the backspace; that tap
    // accounts for the second "begin" and the repeated text after it.
    ASSERT_TRUE(kit::testing::tap(*bar->textField()));
    ASSERT_TRUE(kit::testing::deleteBackward());
    ASSERT_TRUE(kit::testing::tap(*bar->chooseButtton()));
    // The text once when made; the search key answered first, then its text, then the end of
    // editing with the same text; a backspace gives the new text, then the cancel block.
    EXPECT_THAT(events, testing::ElementsAre("text:", "begin", "text:", "text:王", "return", "text:王", "end", "text:王",
                            "begin", "text:王", "text:", "cancel:"));
    // The button reaches its own block once and adds nothing to the events, which end with the
    // cancel call.
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace workbenchtest
