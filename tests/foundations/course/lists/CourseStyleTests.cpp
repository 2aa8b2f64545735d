// The course style list against the fake service: the plain form (columns) and the open-class
// form (competency classes), the menu made from the first answer, switching items (kept rows and
// their page in the plain form, a request per switch in the open-class form), "筛选", and the
// answers that change nothing.
#include "tests/login/LoginTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "foundations/course/lists/LumoCourseStyleViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/lists/TableView.h"
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using testsupport::Reply;

// Each form of the screen has a pair of paths: one gives the items of the menu, the other the
// courses of the chosen item.
constexpr const char* kColumnsPath = "newBasicCourse/getColumnLs";
constexpr const char* kColumnCoursesPath = "newBasicCourse/getColumnCourseLs";
constexpr const char* kClassesPath = "search/getCompetencyClassLs";
constexpr const char* kClassCoursesPath = "search/getCompyClassCourseLs";

// Ten courses of a page of an item: ids item * 1000 + page * 10 + 0..9.
Json coursesOf(long long item, long long page, int count = 10)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        // Column 11, page 2 gives 11020 to 11029. An id thus tells which item and page it came
        // from, and dividing it by 1000 gives the item back. This holds up to page 99, after which
        // the ids would run into those of the next item.
        const long long id = item * 1000 + page * 10 + i;
        rows.push_back({{"courseId", id}, {"title", "课程" + std::to_string(id)}});
    }
    return {{"flag", true}, {"result", rows}};
}

class CourseStyleTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        // The order matters: the tests expect the first item, column 11 or class 21, to be chosen
        // on opening, and they address the others by their index in these arrays.
        service.on("GET", kColumnsPath,
            Reply::json({{"flag", true},
                {"result", Json::array({{{"columnId", 11}, {"columnName", "管理"}}, {{"columnId", 12}, {"columnName", "技术"}},
                               {{"columnId", 13}, {"columnName", "营销"}}})}}));
        service.on("GET", kClassesPath,
            Reply::json({{"flag", true},
                {"result", Json::array({{{"id", 21}, {"name", "领导力"}}, {{"id", 22}, {"name", "执行力"}}})}}));
        // Both forms are answered alike except for the name of the parameter that carries the
        // item, so the handler is made from that name. The rows are built from the request itself,
        // which means that a wrong item or page shows up as wrong ids.
        const auto pagedByItem = [](const char* key) {
            return [key](const testsupport::RecordedRequest& request) {
                return Reply::json(coursesOf(std::stoll(request.param(key)), std::stoll(request.param("pageNum"))));
            };
        };
        service.on("GET", kColumnCoursesPath, pagedByItem("columnId"));
        service.on("GET", kClassCoursesPath, pagedByItem("compyClassId"));
    }

    // Shows the screen and waits for the menu and the first item's first page.
    std::shared_ptr<LumoBaseNavigationController> open(
        const std::shared_ptr<LumoCourseStyleViewController>& screen, const char* coursesPath)
    {
        auto navigation = present(screen);
        // The menu answer sends the first page from the main loop.
        EXPECT_TRUE(runUntil([&] { return service.count(coursesPath) > 0 && screen->courseInfos.size() == 10; }));
        kit::testing::settle();
        return navigation;
    }
    // Taps the menu item at the index as a user would.
    void choose(LumoCourseStyleViewController& screen, std::size_t index)
    {
        // Without a menu there is nothing to tap. The check ends this helper but not the test that
        // called it.
        ASSERT_TRUE(screen.columnMenuView);
        // The tap goes through the menu's own handler, so a menu with its taps turned off can
        // ignore it. An index past the last button throws.
        screen.columnMenuView->clickMenuButton(*screen.columnMenuView->buttons().at(index));
        kit::testing::settle();
    }
    // Waits until the rows are those of the item's page 1.
    bool showsItem(LumoCourseStyleViewController& screen, long long item)
    {
        return runUntil([&] {
            // The first row of page 1 is item * 1000 + 10, for example 11010 for column 11.
            // Further pages are added behind it, so the test holds for a list with several pages
            // too.
            return !screen.courseInfos.empty() && screen.courseInfos.front()->courseId.integerValue() == item * 1000 + 10;
        });
    }
    // The last argument is the number of rows after the load and not the number added: 20 after
    // page 2, 30 after page 3.
    void loadMore(LumoCourseStyleViewController& screen, const char* path, std::size_t rows)
    {
        // The log then holds requests from this pull on, and callers can read the last one for its
        // page number.
        service.clearLog();
        screen.reloadTableViewDataSourceIsLoadMore(true);
        EXPECT_TRUE(service.waitForRequests(path));
        EXPECT_TRUE(runUntil([&] { return screen.courseInfos.size() == rows; }));
    }
};

TEST_F(CourseStyleTest, AllCoursesIsThePlainFormOnTheFirstColumn)
{
    auto screen = LumoCourseStyleViewController::initWithTitle("全部课程");
    EXPECT_FALSE(screen->isOpenClass);
    open(screen, kColumnCoursesPath);
    EXPECT_EQ(screen->title(), "全部课程");
    // The whole query is searched because the parameter has to be absent, not merely empty, when
    // the screen was given none.
    EXPECT_EQ(service.last(kColumnsPath).query.find("reqParam"), std::string::npos);
    const auto page = service.last(kColumnCoursesPath);
    // Nobody has tapped yet: the first item of the menu answer is chosen by the screen itself.
    EXPECT_EQ(page.param("columnId"), "11");
    EXPECT_EQ(page.param("pageNum"), "1");
    EXPECT_EQ(page.param("pageSize"), "10");

    const auto& menu = screen->columnMenuView;
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menuInfos().size(), 3u);
    EXPECT_EQ(menu->type(), 1u);
    EXPECT_EQ(menu->btnTitleColor(), graphics::Color::rgb(244, 127, 50));
    EXPECT_TRUE(menu->canTouch()) << "on again after the answer";
    // The table begins where the menu ends, so its place depends on a menu that is made after the
    // screen has opened.
    EXPECT_EQ(screen->tableView()->frame().y(), menu->frame().maxY());
    ASSERT_TRUE(screen->tableView()->tableHeaderView());
    EXPECT_EQ(screen->tableView()->tableHeaderView()->frame().height(), 10);
    EXPECT_EQ(screen->tableView()->backgroundColor(), graphics::Color::rgb(238, 238, 238));
    EXPECT_TRUE(screen->navigationItem().rightBarButtonItems().empty()) << "no screening in the plain form";
}

TEST_F(CourseStyleTest, TheShortcutsRequestParamIsSentAndTheMenuKeepsItsOwnColour)
{
    // Made by name and given its parameter by name, as the course page's shortcut does.
    const auto* cls = foundation::Class::named("LumoCourseStyleViewController");
    ASSERT_TRUE(cls);
    auto screen = std::dynamic_pointer_cast<LumoCourseStyleViewController>(cls->create());
    ASSERT_TRUE(screen);
    // The value is set through its name as text, so renaming the property would break such callers
    // at run time and not when compiling.
    ASSERT_TRUE(foundation::setValueForKey(*screen, "requestParam", foundation::Value(foundation::Text("x"))));
    open(screen, kColumnCoursesPath);
    EXPECT_EQ(service.last(kColumnsPath).param("reqParam"), "x");
    ASSERT_TRUE(screen->columnMenuView);
    // No colour was handed over on this way in, so the menu's optional colour stays unset. A
    // screen made with initWithTitle gets one, as the test above shows.
    EXPECT_FALSE(screen->columnMenuView->btnTitleColor());
}

TEST_F(CourseStyleTest, AColumnLeftAndChosenAgainComesBackWithItsRowsAndPage)
{
    auto screen = LumoCourseStyleViewController::initWithTitle("全部课程");
    open(screen, kColumnCoursesPath);
    // Column 11 now has ids 11010 to 11029 and stands at page 2. Both the rows and the page have
    // to come back later.
    loadMore(*screen, kColumnCoursesPath, 20); // column 11, page 2

    service.clearLog();
    // The new column's rows are held back on purpose: the menu is read while they load.
    auto gate = std::make_shared<testsupport::AnswerGate>();
    // The handler keeps its own share of the gate, since it stays registered with the service. It
    // builds the reply first and then passes it through the gate.
    service.on("GET", kColumnCoursesPath, [gate](const testsupport::RecordedRequest& request) {
        return gate->hold(
            Reply::json(coursesOf(std::stoll(request.param("columnId")), std::stoll(request.param("pageNum")))))(request);
    });
    choose(*screen, 1);
    // The choose helper settles before it returns, so without the held answer the load would be
    // over and the menu on again by now.
    EXPECT_FALSE(screen->columnMenuView->canTouch()) << "menu taps off while the new column loads";
    // Were this tap taken, the list would go back to column 11 and the wait for column 12 below
    // would fail.
    choose(*screen, 0); // ignored while loading
    // The gate stays open from here on: the request for page 3 of column 11 further down goes
    // through the same handler.
    gate->open();
    ASSERT_TRUE(showsItem(*screen, 12));
    EXPECT_EQ(service.last(kColumnCoursesPath).param("columnId"), "12");

    service.clearLog();
    choose(*screen, 0);
    // Twenty rows show that both loaded pages came back; a fresh load would have brought ten.
    EXPECT_EQ(screen->courseInfos.size(), 20u);
    EXPECT_EQ(screen->courseInfos.front()->courseId.integerValue(), 11010);
    kit::testing::settle();
    // The check comes after settling, so that a request sent late would be counted as well.
    EXPECT_EQ(service.count(kColumnCoursesPath), 0u) << "restored without a request";

    loadMore(*screen, kColumnCoursesPath, 30);
    EXPECT_EQ(service.last(kColumnCoursesPath).param("columnId"), "11");
    EXPECT_EQ(service.last(kColumnCoursesPath).param("pageNum"), "3") << "column 11 goes on from its own page";
    // The last row of page 3 is 11 * 1000 + 30 + 9 = 11039.
    EXPECT_EQ(screen->courseInfos.back()->courseId.integerValue(), 11039);
}

TEST_F(CourseStyleTest, AnAnswerForAColumnLeftMeanwhileIsDropped)
{
    auto screen = LumoCourseStyleViewController::initWithTitle("全部课程");
    open(screen, kColumnCoursesPath);
    auto late = std::make_shared<testsupport::AnswerGate>();
    service.on("GET", kColumnCoursesPath, [late](const testsupport::RecordedRequest& request) {
        const long long column = std::stoll(request.param("columnId"));
        Reply reply = Reply::json(coursesOf(column, std::stoll(request.param("pageNum"))));
        // Just the answers for column 11 are held. Those for other columns go out at once, so the
        // later request can overtake the earlier one.
        if (column == 11)
            return late->hold(std::move(reply))(request);
        return reply;
    });
    service.clearLog();
    screen->reloadTableViewDataSourceIsLoadMore(true); // column 11, page 2, answered late
    // The page request must really be under way before the column is changed, or there would be no
    // late answer to drop.
    ASSERT_TRUE(service.waitForRequests(kColumnCoursesPath));
    // Loading a further page leaves the menu taps on, unlike the first load of a new column, so
    // this switch is accepted while column 11 is still waiting.
    choose(*screen, 2);
    ASSERT_TRUE(showsItem(*screen, 13));
    // Column 13 is complete when the old answer arrives. If it were taken in, the list would have
    // 20 rows, or rows whose id divided by 1000 gives 11.
    late->open();
    kit::testing::settle();
    EXPECT_EQ(screen->courseInfos.size(), 10u);
    for (const auto& course : screen->courseInfos)
        EXPECT_EQ(course->courseId.integerValue() / 1000, 13);
}

TEST_F(CourseStyleTest, TheOpenClassFormAsksOnEverySwitchAndScreensTheChosenClass)
{
    auto screen = std::make_shared<LumoCourseStyleViewController>();
    // The form is chosen before the screen is shown, because it decides which menu path is asked
    // on opening.
    screen->setupForIsOpenClass(true, graphics::Color::rgb(1, 2, 3));
    auto navigation = open(screen, kClassCoursesPath);
    const auto first = service.last(kClassCoursesPath);
    EXPECT_EQ(first.param("compyClassId"), "21");
    EXPECT_EQ(first.param("pageSize"), "10");
    ASSERT_TRUE(screen->columnMenuView);
    EXPECT_EQ(screen->columnMenuView->type(), 0u);
    EXPECT_EQ(screen->columnMenuView->btnTitleColor(), graphics::Color::rgb(1, 2, 3));
    EXPECT_FALSE(screen->navigationItem().rightBarButtonItems().empty()) << "筛选";

    choose(*screen, 1);
    ASSERT_TRUE(showsItem(*screen, 22));
    choose(*screen, 0);
    ASSERT_TRUE(showsItem(*screen, 21));
    // The log has not been cleared since the opening, so the three are class 21 on opening, class
    // 22, and class 21 again. Rows brought back as in the plain form would have left the count at
    // two.
    EXPECT_EQ(service.count(kClassCoursesPath), 3u);

    // The second class is chosen so that the screening arguments can be told apart from those of
    // the first item.
    choose(*screen, 1);
    ASSERT_TRUE(showsItem(*screen, 22));
    Json made;
    // The maker that was set before is returned and kept, so that it can be put back for the last
    // part of the test.
    auto before = LumoScreenMakers::setScreenMaker(LumoCourseStyleViewController::kScreeningClassName, [&](const Json& arguments) {
        made = arguments;
        return std::make_shared<kit::ViewController>();
    });
    kit::Button item;
    // The type number decides and not the button passed in, which is a bare one made for this
    // test.
    screen->clickBarButtonItem(item, 5); // another item: nothing
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), screen);
    screen->clickBarButtonItem(item, LumoCourseStyleViewController::kScreeningBarButtonType);
    kit::testing::settle();
    EXPECT_NE(navigation->topViewController(), screen);
    // Both the id and the name come from the item chosen last, class 22.
    EXPECT_EQ(made["compyClassId"], 22);
    EXPECT_EQ(made["title"], "执行力");

    // Going back without animation makes the style screen the top one again before the next
    // opening.
    navigation->popViewController(false);
    // Putting the earlier maker back also removes the one that refers to the local variable made.
    LumoScreenMakers::setScreenMaker(LumoCourseStyleViewController::kScreeningClassName, before);
    screen->clickBarButtonItem(item, LumoCourseStyleViewController::kScreeningBarButtonType);
    kit::testing::settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoEmptyViewController>(navigation->topViewController()))
        << "the empty screen while no screening screen is made by name";
}

TEST_F(CourseStyleTest, MenuAnswersThatGiveNothingLeaveTheScreenUsable)
{
    struct Case {
        const char* name;
        bool openClass;
        Reply reply;
        // Of these cases, a good but empty answer in the plain form is the one that shows the
        // picture for no content. Failures, and an open-class form without classes, leave it
        // hidden.
        bool showsEmptyList;
    };
    const Case cases[] = {
        {"no columns", false, Reply::json({{"flag", true}, {"result", Json::array()}}), true},
        {"a failure envelope", false, Reply::json({{"flag", false}, {"msg", "出错了"}}), false},
        {"an unmappable class answer", true, Reply::json({{"flag", true}, {"result", "全部"}}), false},
        {"no classes", true, Reply::json({{"flag", true}, {"result", Json::array()}}), false},
        {"a server error", true, Reply::withStatus(500), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        service.on("GET", c.openClass ? kClassesPath : kColumnsPath, c.reply);
        auto screen = std::make_shared<LumoCourseStyleViewController>();
        screen->setupForIsOpenClass(c.openClass, std::nullopt);
        present(screen);
        // The wait is for the request and not for rows, since none of these answers brings any.
        EXPECT_TRUE(runUntil([&] { return service.count(c.openClass ? kClassesPath : kColumnsPath) > 0; }));
        kit::testing::settle();
        EXPECT_FALSE(screen->columnMenuView);
        EXPECT_TRUE(screen->courseInfos.empty());
        // Courses are asked for by the id of a menu item, so without a menu neither course path
        // may be called.
        EXPECT_EQ(service.count(kColumnCoursesPath) + service.count(kClassCoursesPath), 0u);
        EXPECT_EQ(!screen->noContentImageView()->isHidden(), c.showsEmptyList);
        // With no item chosen, the refresh has no id to ask with and must cope with that.
        screen->reloadTableViewDataSourceIsLoadMore(false); // a pull asks for nothing more
        kit::testing::settle();
    }
}

TEST_F(CourseStyleTest, AFailedPageTurnsTheMenuBackOnAndWithoutNetworkNothingBreaks)
{
    auto screen = LumoCourseStyleViewController::initWithTitle("全部课程");
    open(screen, kColumnCoursesPath);
    service.on("GET", kColumnCoursesPath, Reply::json({{"flag", false}, {"msg", "栏目已下线"}}));
    service.clearLog();
    choose(*screen, 1);
    EXPECT_TRUE(service.waitForRequests(kColumnCoursesPath));
    // Taps are turned off when a new column starts to load, so a failure has to turn them on
    // again; otherwise the user could not leave the failed column.
    EXPECT_TRUE(runUntil([&] { return screen->columnMenuView->canTouch(); }));
    // The rows of column 11 must not stay under the newly chosen column 12.
    EXPECT_TRUE(screen->courseInfos.empty());

    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    // The reply is an error as well, so even a request that did go out could not fill the list.
    service.on("GET", kColumnCoursesPath, Reply::withStatus(503));
    choose(*screen, 2);
    EXPECT_TRUE(runUntil([&] { return screen->columnMenuView->canTouch(); }));
    EXPECT_TRUE(screen->courseInfos.empty());
    // The shared network state is put back before the columns are tried again.
    net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);

    // This handler ignores the page asked for and gives page 1, so the checks below are about the
    // column and not about paging.
    service.on("GET", kColumnCoursesPath, [](const testsupport::RecordedRequest& request) {
        return Reply::json(coursesOf(std::stoll(request.param("columnId")), 1));
    });
    // Column 12 failed earlier and has no rows to bring back, so choosing it must send a new
    // request, unlike a column that was left with rows.
    choose(*screen, 1);
    EXPECT_TRUE(showsItem(*screen, 12)) << "a column left empty is asked for again";
    // Column 13 failed for want of a network and not through an answer, and it has to recover in
    // the same way.
    choose(*screen, 2);
    EXPECT_TRUE(showsItem(*screen, 13));
}

} // namespace
