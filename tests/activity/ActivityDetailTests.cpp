// The activity detail page against the fake service: the header, joining and what each kind
// opens, the lottery entry of link activities, the comments of target type 6 with posting and
// paging, the back item's callback, and failed answers.
#include "tests/activity/ActivityTest.h"

#include "activity/LumoActivityDetailHeaderView.h"
#include "activity/LumoActivityDetailViewController.h"

#include "exam/answering/ExamDetailViewController.h"
#include "exam/results/ExamResultViewController.h"
#include "exam/results/SurveyResultViewController.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "foundations/details/LumoCourseDetailsViewController.h"
#include "foundations/exam/records/ExamResultInfo.h"

#include "app/config/LumoThemeConfig.h"
#include "foundations/comment/LumoCommentInputView.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/lists/TableView.h"

#include <gtest/gtest.h>

namespace {

using namespace activitytest;
namespace driver = kit::testing;

// Runs the page inside a real navigation stack, with the service's answers set by each test. A
// test sets its answers, opens the page through openPage and, where needed, taps join; it then
// checks the top screen, the requests logged and the texts shown. Tests with a table of cases
// reset the kit after each row, so that no screen carries over into the next.
class ActivityDetailTest : public ActivityTest {
protected:
    void SetUp() override
    {
        ActivityTest::SetUp();
        // openPage waits for the comments request, so there has to be an answer for it. A test
        // that needs rows sets its own before opening the page.
        service.on("GET", kCommentsPath, Reply::json(ok(Json::array())));
    }

    // The page for the record as the list opens it (tag 4), over a root screen.
    std::shared_ptr<LumoActivityDetailViewController> openPage(const Json& record, unsigned long tag = 4)
    {
        // Makes the log start with this page, so request counts in a test with several rows cover
        // the current row only.
        service.clearLog();
        auto info = LumoActivityManagerItemInfo::subjectInfoWithDictionary(record);
        auto page = LumoActivityDetailViewController::initWithActivityId(info->activityId);
        page->headViewInfo = info;
        page->lumoExamBackTypeTag = tag;
        page->activityCompleteInfo = LumoActivityCompleteInfo::forActivityListRow(*info);
        // The root screen gives the page something to pop back to, and makes the stack two deep
        // once the page is pushed.
        navigation = present(std::make_shared<kit::ViewController>());
        navigation->pushViewController(page, false);
        driver::settle();
        // A request that has reached the service isn't yet an answer the page has handled, so the
        // wait goes on until the indicator stops.
        EXPECT_TRUE(service.waitForRequests(kCommentsPath));
        EXPECT_TRUE(runUntil([&] { return !page->activityIndicatorView()->isAnimating(); }));
        driver::settle();
        return page;
    }

    // Taps join with the check answering `passed`, and lets every answer in.
    void join(LumoActivityDetailViewController& page, long long passed)
    {
        // This is the answer to the check made on tapping join. It is separate from the record's
        // isPassed, which the header reads.
        service.on("GET", kPassedPath, Reply::json(ok(passed)));
        driver::tap(*page.headerView()->attendButton());
        EXPECT_TRUE(service.waitForRequests(kPassedPath));
        shownTexts.clear();
        // The condition never holds, so the loop runs for its full 1.5 limit. Messages that
        // disappear by themselves are caught while they are up, each text once.
        runUntil(
            [&] {
                for (const auto& text : messages())
                    if (std::find(shownTexts.begin(), shownTexts.end(), text) == shownTexts.end())
                        shownTexts.push_back(text);
                return false;
            },
            1.5);
        settleOverlays();
    }

    // Texts seen during the latest join, in the order they first appeared. Tests read these
    // because a message may be gone by the time join returns.
    std::vector<std::string> shownTexts;

    // Replaced by each openPage, and null until the first one. The tests read the top screen and
    // the stack size from it.
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// Builds the header straight from a record, without a page or a request. Values 1 and 2 of
// isPassed count as joined, 0 and 3 do not, and the title and the colour of the button have to
// agree on it.
TEST_F(ActivityDetailTest, HeaderShowsShareOnlyWithAnAddressAndTheJoinState)
{
    struct Case {
        const char* name;
        Json extra;
        bool shareShown;
        const char* joinTitle;
        bool grey;
    } cases[] = {
        {"no address, not joined", {{"activityUrl", ""}, {"isPassed", 0}}, false, "参与活动", false},
        {"address, passed 1", {{"activityUrl", "https://act.example/x"}, {"isPassed", 1}}, true, "已参与活动", true},
        {"passed 2", {{"isPassed", 2}}, false, "已参与活动", true},
        {"passed 3", {{"isPassed", 3}}, false, "参与活动", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto header = LumoActivityDetailHeaderView::initWithSubjectInfo(
            LumoActivityManagerItemInfo::subjectInfoWithDictionary(activity(1, "KS", 2, c.extra)));
        EXPECT_EQ(header->attendshareBtn()->isHidden(), !c.shareShown);
        EXPECT_EQ(header->attendButton()->titleForState(kit::ControlStates::Normal).value_or(""), c.joinTitle);
        EXPECT_EQ(header->attendButton()->backgroundColor(),
            c.grey ? LumoActivityDetailHeaderView::kJoinedColor : LumoKitStyle::themeColor());
        EXPECT_EQ(header->timeLabel()->text(), "活动时间：01/01 08:00 - 02/01 08:00");
        // Title at 20, the line 30 below it, the time 11 below the line, join 35 lower.
        const double lineTop = std::trunc(header->titleLabel()->frame().height() + 30);
        EXPECT_DOUBLE_EQ(header->timeLabel()->frame().y(), lineTop + 11);
        EXPECT_DOUBLE_EQ(header->attendButton()->frame().y(), lineTop + 11 + 35);
        // The button's right edge is 10 in from a header 375 wide, at 365.
        EXPECT_DOUBLE_EQ(header->attendButton()->frame().maxX(), 375 - 10);
        // Here the whole sum is cut before the last 10 is added: with the line at 54 and a
        // description 40.6 high, trunc(190.6) + 10 makes 200.
        EXPECT_DOUBLE_EQ(header->frame().height(),
            std::trunc(lineTop + 11 + 70 + header->descriptionLabel()->frame().height() + 15) + 10);
    }
}

// Each row opens a fresh page, joins with its own check answer and looks at the screen on top. For
// the exam kinds that answer picks the screen: 2 leads KS to a result, 0 leads LX to the
// introduction and 1 leads TP to the survey's result.
TEST_F(ActivityDetailTest, JoinOpensTheContentOfEachKind)
{
    service.on("GET", kExamPath, Reply::json(ok({{"id", 900}, {"examName", "考试"}, {"type", 1}})));
    // Two results, so that the KS row can tell which one is taken: it expects id 2, the last in
    // the list.
    service.on("GET", kResultsPath,
        Reply::json(ok(Json::array({{{"id", 1}, {"score", 60}}, {{"id", 2}, {"score", 90}}}))));
    service.on("POST", kFinishPath, Reply::json(ok(Json())));
    struct Case {
        const char* name;
        std::string type;
        long long passed;
        Json extra;
        std::function<bool(kit::ViewController*)> opened; // nullptr: nothing opens
    } cases[] = {
        {"KS passed 2: last result", "KS", 2, Json::object(),
            [](kit::ViewController* top) {
                // A screen of another class makes the cast null, so the row fails on false instead
                // of crashing. The tag 4 is openPage's default, handed on by the page.
                auto* result = dynamic_cast<ExamResultViewController*>(top);
                return result && result->examResultInfo && result->examResultInfo->id.integerValue() == 2
                    && result->lumoExamBackTypeTag == 4;
            }},
        {"LX passed 0: introduction", "LX", 0, Json::object(),
            [](kit::ViewController* top) {
                auto* intro = dynamic_cast<ExamDetailViewController*>(top);
                return intro && intro->activityCompleteInfo && intro->activityManaInfo;
            }},
        {"TP passed 1: survey result", "TP", 1, Json::object(),
            [](kit::ViewController* top) {
                auto* survey = dynamic_cast<SurveyResultViewController*>(top);
                // Differs from the activity's own id 1, which the course and web rows expect, so
                // this row tells the two ids apart.
                return survey && survey->activityId.integerValue() == 501;
            }},
        {"KC: course details", "KC", 0, Json::object(),
            [](kit::ViewController* top) {
                auto* course = dynamic_cast<LumoCourseDetailsViewController*>(top);
                return course && course->actType == 5 && course->lumoExamBackTypeTag == 4
                    && course->activityId.integerValue() == 1 && course->activityCompleteInfo;
            }},
        {"LINK: web course page", "LINK", 0, {{"activityUrl", "http://127.0.0.1:1/act"}},
            [](kit::ViewController* top) {
                // The address in this row is on the local machine, so loading the page asks
                // nothing of an outside server.
                auto* web = dynamic_cast<LumoCourseWebViewController*>(top);
                return web && web->activityId.integerValue() == 1 && web->enterObjId.integerValue() == 1
                    && web->actType == 8 && web->lumoExamBackTypeTag == 4;
            }},
        {"LINK without address", "LINK", 0, {{"activityUrl", ""}}, nullptr},
        {"CP", "CP", 0, Json::object(), nullptr},
        {"unknown kind", "GQ", 0, Json::object(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = openPage(activity(1, c.type, 2, c.extra));
        join(*page, c.passed);
        // Checked for the rows that open nothing too: the join check is sent whatever the kind.
        const auto query = lastQuery(kPassedPath);
        EXPECT_EQ(query.at("enterObjType"), "ACTLIST");
        EXPECT_EQ(query.at("enterObjId"), "1");
        auto* shown = top(*navigation);
        if (c.opened)
            EXPECT_TRUE(c.opened(shown));
        else
            EXPECT_EQ(shown, page.get());
        // Holds for each row, whether or not a screen was opened.
        EXPECT_EQ(spinners(), 0u);
        driver::resetKit();
    }
}

// Reaches the same message by two ways. With 0 the exam itself comes back with a null id; with 2
// the exam is good, but the results answer has no result in it.
TEST_F(ActivityDetailTest, NullExamIdOrNoResultsSaysDataErrorAndLeavesNoOverlay)
{
    struct Case {
        const char* name;
        Json exam;
        Json results;
        long long passed;
    } cases[] = {
        {"null exam id", {{"id", nullptr}}, Json::array(), 0},
        {"no results", {{"id", 900}}, Json(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", kExamPath, Reply::json(ok(c.exam)));
        service.on("GET", kResultsPath, Reply::json({{"flag", true}}));
        auto page = openPage(activity(1, "KS"));
        join(*page, c.passed);
        EXPECT_EQ(top(*navigation), page.get());
        // Uses the texts gathered during join, since the message may already have gone from the
        // screen.
        const auto texts = shownTexts;
        EXPECT_NE(std::find(texts.begin(), texts.end(), "数据出错"), texts.end());
        EXPECT_EQ(spinners(), 0u);
        driver::resetKit();
    }
}

// The callbacks are called by hand on the opened screens, so neither a course has to be read nor a
// web page finished for the page to react.
TEST_F(ActivityDetailTest, CourseReadAndLinkReportGreyTheJoinButtonAndTheLinkShowsTheLottery)
{
    // Course: the read callback greys the button, its title stays.
    auto page = openPage(activity(1, "KC"));
    join(*page, 0);
    auto* course = dynamic_cast<LumoCourseDetailsViewController*>(top(*navigation));
    ASSERT_TRUE(course && course->courseReadedCallBack);
    course->courseReadedCallBack();
    EXPECT_EQ(page->headerView()->attendButton()->backgroundColor(), LumoActivityDetailHeaderView::kJoinedColor);
    // Unlike a record that arrives as joined, which changes both title and colour, this report
    // changes the colour alone.
    EXPECT_EQ(page->headerView()->attendButton()->titleForState(kit::ControlStates::Normal).value_or(""), "参与活动");
    driver::resetKit();

    // Link: after its report the page greys and asks for the lottery of "HD".
    page = openPage(activity(1, "LINK", 2, {{"activityUrl", "http://127.0.0.1:1/act"}}));
    // Shows that opening the page didn't ask for the lottery, so the request awaited below must
    // come from the callback.
    EXPECT_EQ(service.count(kLotteryPath), 0u);
    join(*page, 0);
    auto* web = dynamic_cast<LumoCourseWebViewController*>(top(*navigation));
    // An ASSERT, so that the test stops here instead of calling through a null screen or an empty
    // callback.
    ASSERT_TRUE(web && web->LotteryCallBack);
    web->LotteryCallBack();
    EXPECT_TRUE(service.waitForRequests(kLotteryPath));
    // The lottery names the activity with "HD", while the join check for the same id uses
    // "ACTLIST".
    EXPECT_EQ(lastQuery(kLotteryPath).at("enterObjType"), "HD");
    EXPECT_EQ(lastQuery(kLotteryPath).at("enterObjId"), "1");
    EXPECT_EQ(page->headerView()->attendButton()->backgroundColor(), LumoActivityDetailHeaderView::kJoinedColor);
}

// Three things must hold together: the kind is LINK, isPassed is 1 or 2, and the tag is 4, 5 or 7.
// The last three rows each break just one of them, in turn the tag, isPassed and the kind.
TEST_F(ActivityDetailTest, LinkTakenPartShowsTheLotteryAsThePageOpensForTheActivityTags)
{
    struct Case {
        unsigned long tag;
        long long passed;
        std::string type;
        bool asks;
    } cases[] = {{4, 1, "LINK", true}, {5, 2, "LINK", true}, {7, 1, "LINK", true}, {3, 1, "LINK", false},
        {4, 0, "LINK", false}, {4, 1, "KS", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + " " + std::to_string(c.passed) + " " + c.type);
        openPage(activity(1, c.type, 2, {{"isPassed", c.passed}}), c.tag);
        // One more turn before counting, so that a late request would still show up in the rows
        // that expect none.
        driver::settle();
        EXPECT_EQ(service.count(kLotteryPath), c.asks ? 1u : 0u);
        driver::resetKit();
    }
}

TEST_F(ActivityDetailTest, CommentsOfTargetSixPageAndPostAndAnEmptyPageEndsLoadingMore)
{
    service.on("GET", kCommentsPath, [](const testsupport::RecordedRequest& request) {
        Json rows = Json::array();
        // Page 1 is exactly full, 10 rows for a page size of 10, and any further page is empty.
        if (request.param("pageNum") == "1")
            for (int id = 1; id <= 10; ++id)
                rows.push_back({{"commentId", id}, {"userId", 100 + id}, {"userName", "学员"}, {"commentRemark", "好"},
                    {"createTime", 1767225600000LL}, {"anonymousFlag", id == 1 ? 1 : 0}});
        return Reply::json(ok(rows));
    });
    service.on("POST", kPublishPath, Reply::json(ok(Json())));
    auto page = openPage(activity(1, "KS"));
    auto query = lastQuery(kCommentsPath);
    EXPECT_EQ(query.at("objType"), "6");
    EXPECT_EQ(query.at("objId"), "1");
    EXPECT_EQ(query.at("commentType"), "1");
    EXPECT_EQ(query.at("pageSize"), "10");
    EXPECT_EQ(page->commentCount(), 10u);
    EXPECT_EQ(page->title(), "活动详情");
    EXPECT_EQ(page->tableView()->tableHeaderView(), page->headerView());

    // An empty further page ends loading more.
    page->reloadTableViewDataSourceIsLoadMore(true);
    // Two requests, because the log still holds the one made as the page opened.
    EXPECT_TRUE(service.waitForRequests(kCommentsPath, 2));
    // Polls while the loop runs, to catch the message during the time it is shown.
    EXPECT_TRUE(runUntil(
        [&] {
            driver::settle();
            const auto texts = messages();
            return std::find(texts.begin(), texts.end(), "无更多内容") != texts.end();
        },
        10));
    // The empty page must neither add rows nor clear those already loaded.
    EXPECT_EQ(page->commentCount(), 10u);

    // Posting goes to the same target.
    page->commentInputViewDidFinishEditing(*page->commentInputView(), "说得好", std::nullopt);
    EXPECT_TRUE(service.waitForRequests(kPublishPath));
    const auto posted = service.last(kPublishPath);
    EXPECT_NE(posted.query.find("6"), std::string::npos);
    EXPECT_FALSE(page->commentInputView()->canReplyImg());
}

TEST_F(ActivityDetailTest, BackRunsTheCallbackBeforePoppingAndTheNotificationGreysTheButton)
{
    auto page = openPage(activity(1, "KS"));
    foundation::NotificationCenter::defaultCenter().post("NotificationCourseActivityRefresh");
    // Checked without running the loop in between, so the page has to react within the post
    // itself.
    EXPECT_EQ(page->headerView()->attendButton()->backgroundColor(), LumoActivityDetailHeaderView::kJoinedColor);
    // Tells three outcomes apart: 2 is the root and the page, so the callback ran before the pop;
    // 1 would mean after it, and 0 that it never ran.
    std::size_t stackWhenCalled = 0;
    page->showsActivityDetailsCallBack = [&] { stackWhenCalled = navigation->viewControllers().size(); };
    kit::Button back;
    page->clickBackBarButtonItem(back);
    driver::settle();
    // Time has to move on for the pop to finish before the stack is counted.
    advance(1);
    EXPECT_EQ(stackWhenCalled, 2u);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ActivityDetailTest, JoinCheckFailuresLeaveNoOverlay)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        auto page = openPage(activity(1, "KC"));
        // Arranged once the page is open, so its own loading succeeds and only the join check
        // fails.
        failure.arrange(service, "GET", kPassedPath);
        // Taps the button itself, because join() would set a good answer over the failure.
        driver::tap(*page->headerView()->attendButton());
        settleOverlays();
        releaseHeld(failure);
        EXPECT_EQ(top(*navigation), page.get());
        // The network manager and the reachability object are shared between rows, so both are put
        // back before the next failure is arranged.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        driver::resetKit();
    }
}

} // namespace
