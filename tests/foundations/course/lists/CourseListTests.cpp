// The plain course list against the fake service: pages, the picking rules (the limit of three
// across the screens of one picking run, courses taken out), marks kept on a further page, the
// reload on a newly read course, failures that keep the rows; the all-courses list, the
// placeholder list that asks for nothing, and the footer.
#include "tests/api/RequestTest.h"
#include "tests/login/LoginTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "foundations/course/lists/LumoBaseCourseViewController.h"
#include "foundations/course/lists/LumoBaseThemeCourseViewController.h"
#include "foundations/course/lists/LumoCourseFooterView.h"
#include "foundations/course/lists/LumoMoreCourseViewController.h"
#include "foundations/course/lists/LumoMostColumnCourseViewController.h"
#include "foundations/course/lists/LumoRelateCourseViewController.h"
#include "foundations/course/records/LumoCourseNotifications.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace {

using foundation::Json;

// A list of the course catalogue, as the subclasses send theirs.
class CatalogueList : public LumoBaseCourseViewController {
public:
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        // queryPage supplies the page number and both callbacks. The lambda just hands them on to
        // the request, so paging and error handling stay in the base class under test.
        queryPage(isLoadMore, [](std::int64_t page, PageSuccess success, PageFailure failure) {
            LumoSharedRequestForCourse::GetCourseListWithPageNumber(page, std::move(success), std::move(failure));
        });
    }
    void failureResultIsLoadMore(bool isLoadMore) override
    {
        // The count rises before the base class does its own handling, so a test that waits on it
        // still has to settle before it looks at the screen.
        ++failures;
        LumoBaseCourseViewController::failureResultIsLoadMore(isLoadMore);
    }
    // Kept rows show no trace of a failed load, so tests note this count before a request and wait
    // for it to reach one more.
    std::atomic<int> failures = 0;
};

// Ids run from first to first + count - 1: page(2, 4) gives courses 2, 3, 4 and 5. Two screens can
// therefore be given overlapping pages with the same courses in different rows.
Json page(int first, int count)
{
    Json rows = Json::array();
    for (int id = first; id < first + count; ++id)
        rows.push_back({{"courseId", id}, {"title", "课程" + std::to_string(id)}});
    return {{"flag", true}, {"result", rows}};
}

class CourseListTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        signIn();
    }
    // The tests look for user 42 and organisation 9 again in the userId and orgId of the queries,
    // so these values must change together with those checks.
    static void signIn()
    {
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
    }
    std::shared_ptr<CatalogueList> openList(unsigned long type, const Json& firstPage)
    {
        // The answer is set before the list is shown, because showing it sends the request for the
        // first page.
        service.on("GET", "basicCourse/getCourseLs", testsupport::Reply::json(firstPage));
        auto list = std::make_shared<CatalogueList>();
        list->courseCellType = type;
        present(list);
        waitForAnswers("basicCourse/getCourseLs");
        // An answer that has arrived is not yet a filled list, hence the second wait. It needs at
        // least one course in firstPage; with an empty page it would fail. A googletest ASSERT
        // cannot be used in a function that returns a value, so a failed wait is recorded and the
        // list is still returned.
        EXPECT_TRUE(runUntil([&] { return !list->courseInfos.empty(); }));
        return list;
    }
    void loadMore(LumoBaseCourseViewController& list, const testsupport::Reply& reply)
    {
        // With the log emptied first, the count of one below can only come from this pull and not
        // from an earlier page.
        service.clearLog();
        service.on("GET", "basicCourse/getCourseLs", reply);
        list.reloadTableViewDataSourceIsLoadMore(true);
        // The main loop runs meanwhile: the request may need it to go out.
        EXPECT_TRUE(runUntil([&] { return service.count("basicCourse/getCourseLs") >= 1; }, 10));
        // The count shows that the request went out, not that its answer was handled. Settling
        // lets the outcome reach the list. What the rows should be is left to the caller, so the
        // helper serves good and failed pages alike.
        kit::testing::settle();
    }
};

TEST_F(CourseListTest, PickingStopsAtThreeAcrossTheScreensOfOneRun)
{
    auto first = openList(1, page(1, 4));
    ASSERT_EQ(first->courseInfos.size(), 4u);
    // Rows 0 and 1 are courses 1 and 2, which leaves room for one more under the limit of three.
    first->courseCellWithInfo(first->courseInfos[0]);
    first->courseCellWithInfo(first->courseInfos[1]);

    // The next screen of the run shares the chosen list.
    auto second = std::make_shared<CatalogueList>();
    second->courseCellType = 1;
    // Both lists are shared by pointer, not copied, so a choice made on one screen counts on the
    // other. They are handed over before the screen is shown, since the arriving rows are marked
    // from them.
    second->infos = first->infos;
    second->infosRemove = first->infosRemove;
    // This page holds courses 2 to 5, so course 2 is row 0 here but row 1 on the first screen. The
    // mark must follow the course id and not the row.
    service.on("GET", "basicCourse/getCourseLs", testsupport::Reply::json(page(2, 4)));
    // The first screen used the same path, so its entries are cleared before waiting for the
    // second screen's own answer.
    service.clearLog();
    present(second);
    waitForAnswers("basicCourse/getCourseLs");
    ASSERT_TRUE(runUntil([&] { return second->courseInfos.size() == 4; }));
    EXPECT_TRUE(second->courseInfos[0]->isSelected) << "course 2 is already chosen";
    // Courses 1 and 2 were chosen on the first screen; course 4 makes three and is still allowed.
    second->courseCellWithInfo(second->courseInfos[2]); // course 4
    EXPECT_EQ(second->intSelectCount(), 3);
    second->courseCellWithInfo(second->courseInfos[3]); // course 5: one too many
    EXPECT_THAT(messages(), ::testing::Contains("最多只能选3门课程"));
    EXPECT_EQ(first->intSelectCount(), 3) << "the first screen sees the same choice";
    EXPECT_FALSE(second->courseInfos[3]->isSelected);

    // This screen has just two marked rows of its own, courses 1 and 2. Course 3 is refused
    // because the shared list already holds 1, 2 and 4, so the limit cannot be counted from a
    // screen's own rows.
    first->courseCellWithInfo(first->courseInfos[2]); // course 3 on the first screen
    EXPECT_FALSE(first->courseInfos[2]->isSelected) << "the limit holds on every screen of the run";
    ASSERT_EQ(first->infos->size(), 3u);

    // Taking a chosen course out moves it to infosRemove.
    second->courseCellWithInfo(second->courseInfos[0]);
    // Courses 1 and 4 remain. Course 2 was chosen on the first screen, yet the second may take it
    // out, because both work on the same lists.
    EXPECT_EQ(second->intSelectCount(), 2);
    ASSERT_EQ(second->infosRemove->size(), 1u);
    EXPECT_EQ(second->infosRemove->front()->courseId, foundation::Number(2));
}

TEST_F(CourseListTest, FurtherPagesKeepMarksAndFailuresKeepRows)
{
    auto list = openList(1, page(1, 10));
    // Row 1, course 2, gets the mark that has to survive the second page.
    list->courseCellWithInfo(list->courseInfos[1]);
    loadMore(*list, testsupport::Reply::json(page(11, 10)));
    ASSERT_EQ(list->courseInfos.size(), 20u);
    EXPECT_TRUE(list->courseInfos[1]->isSelected) << "the first page's marks stay";
    // The row is asked from the controller itself, which shows that the mark kept in the record
    // also reaches the button of a newly requested cell.
    auto cell = std::dynamic_pointer_cast<LumoCourseCell>(
        list->cellForRow(*list->tableView(), kit::IndexPath{0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->selectedButton()->isSelected());
    // Row 19 is the last of the 20 and is half a point lower than row 0. The ranking lists treat
    // their last row in the same way.
    EXPECT_EQ(list->heightForRow(*list->tableView(), kit::IndexPath{0, 19}), 149.5);
    EXPECT_EQ(list->heightForRow(*list->tableView(), kit::IndexPath{0, 0}), 150);

    // Three ways for a request to fail although the service answers: a body that cannot be parsed,
    // a readable body whose flag is false, and an HTTP error status.
    const std::vector<std::pair<const char*, testsupport::Reply>> failures = {
        {"bad JSON", testsupport::Reply::text("{oops")},
        {"failure envelope", testsupport::Reply::json({{"flag", false}, {"msg", "busy"}})},
        {"server error", testsupport::Reply::withStatus(500)},
    };
    for (const auto& [name, reply] : failures) {
        SCOPED_TRACE(name);
        // Each pull would bring the list to page 3 if it worked, so the rows must stay at the 20
        // of pages 1 and 2.
        loadMore(*list, reply);
        EXPECT_EQ(list->courseInfos.size(), 20u);
        advance(5);
    }

    // A time-out and no network keep the rows too, and the next pull asks for page 3 again.
    core().setTimeoutInterval(0.5);
    // The gate holds the answer back beyond the shortened limit of half a second, so the request
    // ends by time-out and not by a reply.
    testsupport::AnswerGate gate;
    service.on("GET", "basicCourse/getCourseLs", gate.hold(testsupport::Reply::json(page(21, 10))));
    int failed = list->failures;
    list->reloadTableViewDataSourceIsLoadMore(true);
    // The failure count is the signal here, since kept rows look the same before and after.
    EXPECT_TRUE(runUntil([&] { return list->failures == failed + 1; }, 5)) << "time-out";
    // The held page, courses 21 to 30, is let go after the time-out has been reported. Were it
    // still taken in, the list would grow to 30 rows and the check for 20 below would fail.
    gate.release();
    kit::testing::settle();
    // The usual limit comes back before the next requests, which would otherwise be cut off after
    // half a second.
    core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    failed = list->failures;
    // The loadMore helper is not used here, because it waits for a request to reach the service,
    // and without a network none need arrive.
    list->reloadTableViewDataSourceIsLoadMore(true);
    EXPECT_TRUE(runUntil([&] { return list->failures == failed + 1; }, 5)) << "no network";
    kit::testing::settle();
    // The reachability object is shared, so the network has to be put back before the last pull
    // can go out.
    net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);
    kit::testing::settle();
    EXPECT_EQ(list->courseInfos.size(), 20u);

    // A good answer with no courses is not a failure: the rows stay and the user is told that
    // there is nothing more.
    loadMore(*list, testsupport::Reply::json({{"flag", true}, {"result", Json::array()}}));
    EXPECT_EQ(list->courseInfos.size(), 20u);
    // Pages 1 and 2 were loaded and five pulls failed in between. Had those moved the page
    // counter, this request would ask for page 8.
    EXPECT_EQ(apitest::decodedQuery(service.last("basicCourse/getCourseLs").query).at("pageNum"), "3");
    EXPECT_THAT(messages(), ::testing::Contains("无更多内容"));
}

TEST_F(CourseListTest, ANewlyReadCourseReloadsTheRows)
{
    auto list = openList(0, page(1, 3));
    const auto before = list->tableView()->numberOfRows(0);
    // The course is dropped without telling the table, so that a lower row count afterwards stands
    // for a reload.
    list->courseInfos.pop_back();
    // The count is read straight after the post, with no settling, so the reload has to happen
    // while the notification is being delivered.
    foundation::NotificationCenter::defaultCenter().post(NotificationSendReaded);
    EXPECT_EQ(list->tableView()->numberOfRows(0), before - 1) << "the table was reloaded";
}

TEST_F(CourseListTest, TheRelatedListPagesItsCourseAndARowOpensTheDetails)
{
    std::vector<Json> opened;
    LumoScreenMakers::setScreenMaker("LumoCourseDetailsViewController", [&opened](const Json& arguments) {
        opened.push_back(arguments);
        return std::make_shared<kit::ViewController>();
    });
    service.on("GET", "basicCourse/getRelatCourseLs", testsupport::Reply::json(page(1, 10)));
    auto list = LumoRelateCourseViewController::initWithCourseId(foundation::Number(77));
    auto navigation = present(list);
    waitForAnswers("basicCourse/getRelatCourseLs");
    ASSERT_TRUE(runUntil([&] { return list->courseInfos.size() == 10; }));
    EXPECT_EQ(list->title(), "更多相关课程");
    auto query = apitest::decodedQuery(service.last("basicCourse/getRelatCourseLs").query);
    EXPECT_EQ(query.at("orgId"), "9");
    EXPECT_EQ(query.at("courseId"), "77");
    EXPECT_EQ(query.at("pageSize"), "10");
    EXPECT_EQ(query.at("pageNum"), "1");

    // The path is the same for both pages; clearing the log makes the next wait and the query read
    // after it belong to page 2.
    service.clearLog();
    // Three courses on top of the first ten make 13, so a page shorter than the page size is added
    // like a full one.
    service.on("GET", "basicCourse/getRelatCourseLs", testsupport::Reply::json(page(11, 3)));
    list->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(service.waitForRequests("basicCourse/getRelatCourseLs"));
    ASSERT_TRUE(runUntil([&] { return list->courseInfos.size() == 13; }));
    query = apitest::decodedQuery(service.last("basicCourse/getRelatCourseLs").query);
    EXPECT_EQ(query.at("pageNum"), "2");

    // The table's own cell is taken, since the tap has to go to the row on the screen. Row 1 holds
    // course 2.
    auto row = list->tableView()->cellForRow(kit::IndexPath{0, 1});
    ASSERT_TRUE(row);
    ASSERT_TRUE(kit::testing::tap(*row));
    kit::testing::settle();
    ASSERT_EQ(opened.size(), 1u);
    // The whole object is compared, so an argument added to or dropped from the opening call fails
    // here too.
    EXPECT_EQ(opened[0], (Json{{"courseId", 2}, {"lumoExamBackTypeTag", 3}}));
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_TRUE(navigation->viewControllers().back()->hidesBottomBarWhenPushed());
    // The maker refers to the local list of opened screens and must be taken off before that list
    // goes out of scope.
    LumoScreenMakers::setScreenMaker("LumoCourseDetailsViewController", nullptr);
}

TEST_F(CourseListTest, TheAllCoursesListPagesTheCatalogueAndCanGoBackToTheTop)
{
    // Made by name, as any opener would.
    const auto* cls = foundation::Class::named("LumoMoreCourseViewController");
    ASSERT_TRUE(cls);
    // The cast shows that the name leads to this very class, and not merely to something that can
    // be created.
    auto list = std::dynamic_pointer_cast<LumoMoreCourseViewController>(cls->create());
    ASSERT_TRUE(list);
    service.on("GET", "basicCourse/getCourseLs", testsupport::Reply::json(page(1, 10)));
    present(list);
    waitForAnswers("basicCourse/getCourseLs");
    ASSERT_TRUE(runUntil([&] { return list->courseInfos.size() == 10; }));
    EXPECT_EQ(list->title(), "全部课程");
    auto query = apitest::decodedQuery(service.last("basicCourse/getCourseLs").query);
    EXPECT_EQ(query.at("pageNum"), "1");
    EXPECT_EQ(query.at("pageSize"), "10");
    EXPECT_EQ(query.at("userId"), "42");
    EXPECT_EQ(query.at("orgId"), "9");

    // The helper fits this screen as well, because it uses the same catalogue path as
    // CatalogueList.
    loadMore(*list, testsupport::Reply::json(page(11, 4)));
    ASSERT_EQ(list->courseInfos.size(), 14u);
    EXPECT_EQ(apitest::decodedQuery(service.last("basicCourse/getCourseLs").query).at("pageNum"), "2");

    ASSERT_TRUE(list->ToTopButton()) << "the back-to-top button";
    EXPECT_EQ(list->ToTopButton()->alpha(), 0);
    // The button is fully transparent at the top of the list; scrolling down is what brings it
    // into view and makes the tap below possible.
    list->tableView()->setContentOffset({0, 1200});
    EXPECT_GT(list->ToTopButton()->alpha(), 0);
    ASSERT_TRUE(kit::testing::tap(*list->ToTopButton()));
    // The clock is moved on so that the scroll back to the top can finish before the offset is
    // read.
    advance(1);
    kit::testing::settle();
    EXPECT_LE(list->tableView()->contentOffset().y, 0);
}

TEST_F(CourseListTest, TheMostColumnsListCountsPagesButAsksForNothing)
{
    const auto* cls = foundation::Class::named("LumoMostColumnCourseViewController");
    ASSERT_TRUE(cls);
    auto list = std::dynamic_pointer_cast<LumoMostColumnCourseViewController>(cls->create());
    ASSERT_TRUE(list);
    // The log is cleared before the screen is shown, so the check for no requests covers the first
    // load as well as the pulls.
    service.clearLog();
    present(list);
    // The first load runs on a queue of its own: the page counter is 1 once it has.
    ASSERT_TRUE(runUntil([&] { return list->pageNumber() == 1; }));
    kit::testing::settle();
    EXPECT_EQ(list->title(), "栏目最多 - 后台没接口");
    list->reloadTableViewDataSourceIsLoadMore(false);
    EXPECT_EQ(list->pageNumber(), 1);
    // From 1, two further pulls give 2 and then 3; the refresh after them goes back to 1. Each
    // value is read without waiting, so the counter has to move within the call itself.
    list->reloadTableViewDataSourceIsLoadMore(true);
    list->reloadTableViewDataSourceIsLoadMore(true);
    EXPECT_EQ(list->pageNumber(), 3);
    list->reloadTableViewDataSourceIsLoadMore(false);
    EXPECT_EQ(list->pageNumber(), 1);
    // A request sent late would be missed by an immediate check, so things settle before the log
    // is read.
    kit::testing::settle();
    EXPECT_TRUE(service.requests().empty()) << "no request of any kind";
    EXPECT_TRUE(list->courseInfos.empty());
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
}

TEST_F(CourseListTest, TheFooterCentresItsLineAtTheScreensWidth)
{
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        // The size is set before the footer is made, because the footer takes its width from the
        // screen at that moment.
        kit::Screen::main().setSize({width, 667});
        const auto footer = LumoCourseFooterView::make();
        EXPECT_EQ(footer->frame(), (kit::Rect{0, 0, width, 65}));
        const auto& label = *footer->textLabel();
        EXPECT_EQ(label.superview(), footer.get());
        EXPECT_EQ(label.text(), "想看更多请点击“更多”吧");
        EXPECT_EQ(label.frame().y(), 12);
        EXPECT_EQ(label.frame().height(), 15);
        // The middle is 160 on the narrow screen and 187.5 on the wide one, so a fixed x position
        // could not pass both rounds.
        EXPECT_DOUBLE_EQ(label.frame().midX(), width / 2) << "centred";
        EXPECT_EQ(label.textAlignment(), kit::TextAlignment::Center);
        EXPECT_DOUBLE_EQ(label.font().pointSize(), 13);
        EXPECT_EQ(label.textColor(), graphics::Color::rgb(153, 153, 153));
        // The huge limits leave the text unconstrained and give its natural width, which shows
        // that the line is not cut short even at 320.
        EXPECT_LE(label.sizeThatFits({1e6, 1e6}).width, width) << "the line fits";
    }
}

// Pictures of a course list, a picking list and the ranking page at 375x667, for a look by eye;
// written to $LUMO_COURSE_PNG_DIR when set.
TEST_F(CourseListTest, ThePictures)
{
    const char* folder = std::getenv("LUMO_COURSE_PNG_DIR");
    // Without the variable the pictures go to the test's own home folder.
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    // The rows differ so that one picture shows several cases: odd ids have a column name and even
    // ones none, ids 3 and 6 cost 30 and the others 0, and the comment numbers run from 3 to 18.
    Json rows = Json::array();
    for (int id = 1; id <= 6; ++id)
        rows.push_back({{"courseId", id}, {"title", "高效沟通的七个习惯 第" + std::to_string(id) + "讲"},
            {"description", "在工作中如何清楚地表达自己的想法，\n并且让同事愿意倾听、理解和配合。"},
            {"commentNum", id * 3}, {"columnName", id % 2 ? "职场" : ""}, {"price2Str", id % 3 ? "0" : "30"},
            {"compyVoLs", {{{"competencyName", "沟通能力"}}}}, {"pubTime", 1700000000000LL}});
    const Json answer = {{"flag", true}, {"result", rows}};

    // The same answer feeds all the pictures, so what differs between them comes from the screens.
    auto plain = openList(0, answer);
    kit::testing::settle();
    // The check is that the picture could be taken; its content is not compared with anything.
    ASSERT_TRUE(kit::testing::snapshot(out / "course-list-375x667.png"));
    auto picking = openList(1, answer);
    // One row is marked so that the picture shows both states of the picking button.
    picking->courseCellWithInfo(picking->courseInfos[1]);
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::snapshot(out / "course-picking-375x667.png"));

    for (const char* path : {"search/searchMorestCommentNum", "search/searchMorestFavoriteNum",
             "search/searchMorestAppraise"})
        service.on("GET", path, testsupport::Reply::json(answer));
    auto ranking = std::make_shared<LumoCourseRankingViewController>();
    // The log is emptied before the page is shown, so the wait below cannot be met by an earlier
    // request.
    service.clearLog();
    present(ranking);
    ASSERT_TRUE(service.waitForRequests("search/searchMorestCommentNum"));
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::snapshot(out / "course-ranking-375x667.png"));
}

} // namespace
