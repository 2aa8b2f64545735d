// The competency search page and the competency course list, against the fake service.
#include "tests/login/LoginTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "app/session/LumoUserOfflineCopy.h"
#include "foundations/course/search/LumoCompetencyCourseViewController.h"
#include "foundations/course/search/LumoCompetencyHeaderView.h"
#include "foundations/course/search/LumoNewSearchViewController.h"

#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using foundation::Json;
using CourseList = LumoBaseCourseViewController::CourseList;

// Opens the search page and the course list in a navigation stack and checks requests, menus, rows
// and the chosen courses. The search fixture signs in a user, prepares the database and registers
// answers whose ids are computed from the request, so an id on the screen tells which request it
// came from. The list fixture builds on it and pushes a course list directly, with a small parent
// competency. Answers arrive asynchronously, so the tests first wait for a request or a condition,
// then let the main loop settle, and only then look at the page.
Json competencyAnswer(int firstId, int count, int children)
{
    Json list = Json::array();
    // A child's id is its parent's id times 100 plus its position. With firstId 120, the second
    // competency is 121 and its third child is 12102.
    for (int i = 0; i < count; ++i) {
        Json subs = Json::array();
        for (int c = 0; c < children; ++c)
            subs.push_back({{"competencyId", (firstId + i) * 100 + c}, {"competencyName", "子" + std::to_string(c)}});
        list.push_back({{"competencyId", firstId + i}, {"competencyName", "能力" + std::to_string(firstId + i)},
            {"subCompetency4SearchLs", subs}});
    }
    return {{"flag", true}, {"result", list}};
}

// Class 12 comes first and is therefore the one the page loads by itself. Class 13 is the second
// menu button, which several tests tap.
const Json kCompetencyCategories = {{"flag", true},
    {"result", Json::array({{{"id", 12}, {"name", "通用"}}, {{"id", 13}, {"name", "专业"}}, {{"id", 14}, {"name", "管理"}}})}};

// Course ids run upwards from first, so a row shows which page of which competency it belongs to.
Json competencyCoursePage(int first, int count)
{
    Json rows = Json::array();
    for (int id = first; id < first + count; ++id)
        rows.push_back({{"courseId", id}, {"title", "课程" + std::to_string(id)}});
    return {{"flag", true}, {"result", rows}};
}

// Keeps the page and its navigation stack as members, so that the helpers can reach them and a
// test can drop both to start afresh.
class CompetencySearchTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        signInAs(42);
        AppDelegateManager::shareInstance().setupDB();
        service.on("GET", "search/getCompetencyClassLs", testsupport::Reply::json(kCompetencyCategories));
        // Class 12 answers with competencies 120 and 121, class 13 with 130 and 131, each with
        // five children. Tests that need other sizes or delays register their own answer for the
        // same path.
        service.on("GET", "search/getCompetencyLsByCompyClassId", [](const testsupport::RecordedRequest& request) {
            const int id = std::stoi(request.param("compyClassId"));
            return testsupport::Reply::json(competencyAnswer(id * 10, 2, 5));
        });
    }
    void TearDown() override
    {
        // The offline test fixes the state of the shared reachability object, which outlives the
        // test. Going back to the probe keeps the next test from starting offline.
        net::Reachability::shared().useProbe();
        LoginTest::TearDown();
    }
    // Can be called again in the middle of a test to change the user; the organisation stays 9, so
    // only the user differs.
    static void signInAs(int user)
    {
        LoginResultInfo::sharedLoginResult()->userId = user;
        chooseOrganisation(9);
    }

    // The page as the root of a stack, once the competencies of the first category show.
    std::shared_ptr<LumoNewSearchViewController> openPage(std::size_t sections = 2)
    {
        page_ = std::make_shared<LumoNewSearchViewController>();
        navigation_ = present(page_);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // timeout the page is still returned, and the caller's own checks run on it.
        EXPECT_TRUE(runUntil([&] { return page_->competencyInfos.size() == sections; }));
        kit::testing::settle();
        return page_;
    }
    std::shared_ptr<LumoCompetencyCourseViewController> topList() const
    {
        // Gives null when another kind of screen is on top, so callers assert the result before
        // using it.
        return std::dynamic_pointer_cast<LumoCompetencyCourseViewController>(navigation_->topViewController());
    }
    std::shared_ptr<LumoNewSearchCompetencyBodyCell> bodyCell(long section)
    {
        // Row 0 of a section is the title and row 1 the body with the child buttons. A cell of
        // another class gives null.
        return std::dynamic_pointer_cast<LumoNewSearchCompetencyBodyCell>(
            page_->tableView()->cellForRow(kit::IndexPath{section, 1}));
    }

    std::shared_ptr<LumoNewSearchViewController> page_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(CompetencySearchTest, CategoriesMakeTheMenuAndTheFirstCategoryLoads)
{
    auto page = openPage();
    EXPECT_EQ(page->title(), "搜索");
    ASSERT_TRUE(page->menuView);
    ASSERT_EQ(page->menuView->buttons().size(), 3u);
    EXPECT_EQ(page->menuView->menuInfos()[2]->name, "管理");
    // Nothing was tapped yet: the page asks for the first category of the answer by itself.
    EXPECT_EQ(service.last("search/getCompetencyLsByCompyClassId").param("compyClassId"), "12");
    EXPECT_EQ(service.last("search/getCompetencyClassLs").param("reqParam"), "");
    EXPECT_EQ(page->tableView()->frame().minY(), page->menuView->frame().height());

    auto& table = *page->tableView();
    // Each competency is a section of two rows. With five children the body has three lines of
    // buttons, so its height is 3 * 51 + 16 = 169.
    EXPECT_EQ(page->numberOfSections(table), 2);
    EXPECT_EQ(page->numberOfRows(table, 0), 2);
    EXPECT_EQ(page->heightForRow(table, {0, 0}), 39);
    EXPECT_EQ(page->heightForRow(table, {0, 1}), 169) << "5 children";
    EXPECT_EQ(page->heightForHeader(table, 1), 10);
    EXPECT_EQ(page->heightForFooter(table, 1), 0.01);
    EXPECT_EQ(page->viewForHeader(table, 0)->backgroundColor(), graphics::Color::rgb(239, 239, 239));
    // A missing list counts like an empty one and gives height 0.
    EXPECT_EQ(page->checkRowHeightWithInfos(nullptr), 0);
    auto title = std::dynamic_pointer_cast<LumoNewSearchCompetencyTitleCell>(page->cellForRow(table, {1, 0}));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->titleLabel()->text(), "能力121");
    ASSERT_TRUE(bodyCell(0));
    EXPECT_EQ(bodyCell(0)->childButtons().size(), 5u);

    // Another category: a new request, its competencies replace the first ones.
    page->menuView->clickMenuButton(*page->menuView->buttons()[1]);
    // The index changes with the tap itself, before the answer for the new category has come.
    EXPECT_EQ(page->clickIndex, 1);
    // Both categories have two competencies, so the size alone would already be true with the old
    // rows. The id 130 proves the exchange, and the size test before it keeps the index in range.
    ASSERT_TRUE(runUntil([&] { return page->competencyInfos.size() == 2 && page->competencyInfos[0]->competencyId == foundation::Number(130); }));
    // One request for the first category and one for the tapped one.
    EXPECT_EQ(service.count("search/getCompetencyLsByCompyClassId"), 2u);
}

TEST_F(CompetencySearchTest, AShortcutsParameterTravelsAsReqParam)
{
    page_ = std::make_shared<LumoNewSearchViewController>();
    // Set before the page is presented, because the first category request already carries it.
    page_->requestParam = foundation::Text("x=1");
    navigation_ = present(page_);
    // The first load is sent from the main loop: run it while waiting.
    ASSERT_TRUE(runUntil([&] { return service.count("search/getCompetencyClassLs") > 0; }));
    EXPECT_EQ(service.last("search/getCompetencyClassLs").param("reqParam"), "x=1");
}

TEST_F(CompetencySearchTest, ALateAnswerForAnotherCategoryIsDropped)
{
    // Category 12 answers late; 13 is chosen meanwhile and answers first.
    auto late = std::make_shared<testsupport::AnswerGate>();
    // The two answers differ in length, three competencies for class 12 and one for class 13, so
    // the size at the end tells whose rows are shown.
    service.on("GET", "search/getCompetencyLsByCompyClassId", [late](const testsupport::RecordedRequest& request) {
        const int id = std::stoi(request.param("compyClassId"));
        auto reply = testsupport::Reply::json(competencyAnswer(id * 10, id == 12 ? 3 : 1, 2));
        // The gate keeps the finished answer for class 12 back until the test opens it; class 13
        // is answered at once.
        if (id == 12)
            return late->hold(std::move(reply))(request);
        return reply;
    });
    page_ = std::make_shared<LumoNewSearchViewController>();
    navigation_ = present(page_);
    // openPage cannot be used here, since it waits for competencies and those of class 12 are
    // being held. The menu is enough for the tap.
    ASSERT_TRUE(runUntil([&] { return page_->menuView != nullptr; }));
    page_->menuView->clickMenuButton(*page_->menuView->buttons()[1]);
    ASSERT_TRUE(service.waitForRequests("search/getCompetencyLsByCompyClassId", 2));
    // The rows of class 13 get time to arrive before the gate opens. Without this order the held
    // answer might not be the later one, and the test would prove nothing.
    kit::testing::settle();
    late->open();
    kit::testing::settle();
    // Three rows here would mean that the held answer for class 12 had replaced the chosen
    // category.
    ASSERT_EQ(page_->competencyInfos.size(), 1u);
    EXPECT_EQ(page_->competencyInfos[0]->competencyId, foundation::Number(130));
}

TEST_F(CompetencySearchTest, ChildAndRowTapsOpenTheCompetencyListWithThePickingContext)
{
    auto page = openPage();
    page->cellCourseType = 1;
    page->coursesType = 1;
    // The list of chosen courses is shared and not copied: the opened screen must hold this same
    // object, so that choices made there are seen here.
    auto chosen = std::make_shared<CourseList>();
    page->infos = chosen;
    // Registered before the tap, because the opened list asks for its courses at once.
    service.on("GET", "search/getCompetencyCourseInfo", testsupport::Reply::json(competencyCoursePage(1, 3)));

    auto body = bodyCell(1);
    ASSERT_TRUE(body);
    body->childButtons()[2]->sendActions(kit::ControlEvent::TouchUpInside);
    kit::testing::settle();
    auto list = topList();
    ASSERT_TRUE(list);
    // The menu of the list starts with an item for all courses, so the child at position 2 becomes
    // item 3.
    EXPECT_EQ(list->index, 3) << "the third child";
    EXPECT_EQ(list->competencyName, "能力121") << "the parent competency";
    EXPECT_EQ(list->courseCellType, 1u);
    EXPECT_EQ(list->coursesType, 1u);
    EXPECT_EQ(list->infos, chosen);
    // Section 1 is competency 121, and its third child is 121 * 100 + 2 = 12102.
    EXPECT_EQ(list->columnId, foundation::Number(12102));
    ASSERT_TRUE(service.waitForRequests("search/getCompetencyCourseInfo"));
    EXPECT_EQ(service.last("search/getCompetencyCourseInfo").param("competencyId"), "12102");
    // Returns to the search page, so that the next topList can only find a newly opened list.
    navigation_->popViewController(false);
    kit::testing::settle();

    // A tap on the row itself, outside the buttons, opens the list at item 0, which stands for the
    // parent competency 120 as a whole.
    page->didSelectRow(*page->tableView(), {0, 1});
    kit::testing::settle();
    list = topList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->index, 0);
    EXPECT_EQ(list->columnId, foundation::Number(120));
    // The list adds an item of its own to the menu. If it were put into the shared record, the
    // page would show six children here.
    EXPECT_EQ(page->competencyInfos[0]->subCompetencyInfos.size(), 5u) << "the page's record keeps its children";
}

TEST_F(CompetencySearchTest, OfflineCopiesStandInPerCategoryAndPerUser)
{
    // The first visit is online and leaves the copies behind that the offline visit reads.
    openPage();
    // Both owners are let go, so that the next opening builds a new page which cannot show rows
    // still held in memory.
    navigation_.reset();
    page_.reset();
    kit::testing::settle();
    ASSERT_TRUE(LumoUserOfflineCopy::read(LumoNewSearchViewController::categoryListCode()));
    // The key ends in the class id 12, which gives each category a copy of its own.
    ASSERT_TRUE(LumoUserOfflineCopy::read("FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG12"));

    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    openPage();
    ASSERT_EQ(page_->menuView->buttons().size(), 3u);
    // The service is still running and could answer, but the shared state says that there is no
    // network.
    EXPECT_EQ(page_->competencyInfos[1]->competencyId, foundation::Number(121)) << "class 12 from the copy";

    // Class 13 was never loaded online.
    page_->menuView->clickMenuButton(*page_->menuView->buttons()[1]);
    kit::testing::settle();
    // The choice moves to class 13 although there is nothing to show for it. The old rows must go,
    // or they would stand under the wrong category.
    EXPECT_EQ(page_->clickIndex, 1);
    EXPECT_TRUE(page_->competencyInfos.empty()) << "nothing of class 12 under class 13";
    EXPECT_EQ(page_->numberOfSections(*page_->tableView()), 0);

    // Another user sees none of it.
    signInAs(43);
    // Built by hand because openPage would wait for two sections that never come for this user.
    // Without a category copy there is not even a menu.
    page_ = std::make_shared<LumoNewSearchViewController>();
    navigation_ = present(page_);
    kit::testing::settle();
    EXPECT_FALSE(page_->menuView);
    EXPECT_TRUE(page_->competencyInfos.empty());
}

// --- The competency course list ----------------------------------------------------------------

class CompetencyCourseListTest : public CompetencySearchTest {
protected:
    // Makes a parent with id 5 and children 500, 501 and so on, and pushes its list on top of an
    // empty root screen, so that going back has somewhere to go.
    std::shared_ptr<LumoCompetencyCourseViewController> openList(long index, int children = 2)
    {
        auto parent = LumoSearchCompetencyInfo::initWithDictionary(competencyAnswer(5, 1, children)["result"][0]);
        // Kept so that a test can check that the opener's record is the same after the list has
        // built its menu.
        parentRecord = parent;
        auto root = std::make_shared<kit::ViewController>();
        navigation_ = present(root);
        // The id 999 is unlike all others on purpose: the requests carry 5, 500 or 501, so the
        // menu item decides what is loaded and not this argument.
        auto list = LumoCompetencyCourseViewController::initWithCompetencyId(
            foundation::Number(999), parent->competencyName, parent, index);
        // The picking context is set before the push, which brings the list on screen and starts
        // its first load.
        list->courseCellType = 1;
        list->infos = chosen;
        navigation_->pushViewController(list, false);
        kit::testing::settle();
        return list;
    }
    // The number is the total since the test began, not the number of new requests, so a test that
    // opens several lists has to keep counting up.
    void waitForPage(std::size_t requests)
    {
        ASSERT_TRUE(service.waitForRequests("search/getCompetencyCourseInfo", requests));
        kit::testing::settle();
    }
    std::shared_ptr<LumoSearchCompetencyInfo> parentRecord;
    std::shared_ptr<CourseList> chosen = std::make_shared<CourseList>();
};

TEST_F(CompetencyCourseListTest, TheMenuReadsAllThenTheChildrenAndOpensOnTheIndex)
{
    service.on("GET", "search/getCompetencyCourseInfo", testsupport::Reply::json(competencyCoursePage(1, 3)));
    // With two children the valid items are 0 to 2. Item 2 is the second child, 501; 9 and -1 lie
    // outside and fall back to item 0, which asks for the parent's own id 5.
    const struct {
        long index;
        long selected;
        const char* requested;
    } cases[] = {{0, 0, "5"}, {2, 2, "501"}, {9, 0, "5"}, {-1, 0, "5"}};
    std::size_t requests = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto list = openList(c.index);
        waitForPage(++requests);
        EXPECT_EQ(list->title(), "能力5");
        ASSERT_TRUE(list->columnMenuView);
        const auto& items = list->columnMenuView->menuInfos();
        // One item for all courses, followed by the two children.
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0]->name, "全部");
        EXPECT_EQ(items[1]->name, "子0");
        EXPECT_EQ(list->columnMenuView->selectedIndex(), c.selected);
        EXPECT_EQ(service.last("search/getCompetencyCourseInfo").param("competencyId"), c.requested);
        EXPECT_EQ(service.last("search/getCompetencyCourseInfo").param("pageSize"), "10");
        EXPECT_EQ(parentRecord->subCompetencyInfos.size(), 2u) << "the opener's record is not changed";
        EXPECT_EQ(list->courseInfos.size(), 3u);
        EXPECT_EQ(list->tableView()->frame().minY(), list->columnMenuView->frame().height());
    }
    // No children: the single item "全部".
    auto lone = openList(0, 0);
    // The count goes on from the four lists opened in the loop, so this is the fifth request.
    waitForPage(++requests);
    ASSERT_EQ(lone->columnMenuView->menuInfos().size(), 1u);
}

TEST_F(CompetencyCourseListTest, AFirstLoadFromTheStartUpQueueAfterThePageCameLeavesNoSpinner)
{
    // The menu set-up asks for the first page itself; the list base's own first load may run on
    // its queue only after that page has come (a busy machine), and its indicator must not turn on.
    service.on("GET", "search/getCompetencyCourseInfo", testsupport::Reply::json(competencyCoursePage(1, 3)));
    auto list = openList(0);
    waitForPage(1);
    ASSERT_EQ(list->courseInfos.size(), 3u);
    // Calls the first load from another thread, as the start-up queue would. The join ends it
    // before the checks and before the captured list can go away, and settling then runs what it
    // left for the main loop.
    std::thread([&list] { list->requestForTheFirstTime(); }).join();
    kit::testing::settle();
    EXPECT_FALSE(list->activityIndicatorView()->isAnimating());
    EXPECT_EQ(service.count("search/getCompetencyCourseInfo"), 1u) << "no second request for the page";
}

TEST_F(CompetencyCourseListTest, ItemsKeepTheirRowsAndPagesAndTapsWaitForAnswers)
{
    // The course ids encode competency and page: 500 starts with 50000 on page 1 and 50010 on page
    // 2, and 501 starts with 50100.
    service.on("GET", "search/getCompetencyCourseInfo", [](const testsupport::RecordedRequest& request) {
        const int id = std::stoi(request.param("competencyId"));
        const int page = std::stoi(request.param("pageNum"));
        auto reply = testsupport::Reply::json(competencyCoursePage(id * 100 + (page - 1) * 10, 10));
        // The delay leaves a stretch of time in which the request for 501 is under way and a
        // second tap can be tried.
        if (id == 501)
            reply.delay = 0.4;
        return reply;
    });
    auto list = openList(1); // A = 500
    waitForPage(1);
    ASSERT_EQ(list->courseInfos.size(), 10u);
    // Loading more appends to the rows of the item on show, giving 20 rows, and moves its page
    // number to 2.
    list->reloadTableViewDataSourceIsLoadMore(true);
    waitForPage(2);
    ASSERT_EQ(list->courseInfos.size(), 20u);
    EXPECT_EQ(list->pageNumber(), 2);

    // To B: a request; taps are off until it answers.
    auto& menu = *list->columnMenuView;
    menu.clickMenuButton(*menu.buttons()[2]);
    // Checked straight after the tap, without running the loop: the menu locks itself before the
    // request has been answered.
    EXPECT_FALSE(menu.canTouch());
    menu.clickMenuButton(*menu.buttons()[0]);
    EXPECT_EQ(menu.selectedIndex(), 2) << "ignored while loading";
    ASSERT_TRUE(service.waitForRequests("search/getCompetencyCourseInfo", 3));
    // That the service has the request does not mean the answer is here. The end of the lock is
    // the sign that loading has finished.
    EXPECT_TRUE(runUntil([&] { return menu.canTouch(); }));
    kit::testing::settle();
    EXPECT_EQ(list->courseInfos.front()->courseId, foundation::Number(50100));

    // Back to A: its rows and page, no request; the next page continues A.
    menu.clickMenuButton(*menu.buttons()[1]);
    kit::testing::settle();
    // The total is still 3, so the rows of this item came from what the list had kept.
    EXPECT_EQ(service.count("search/getCompetencyCourseInfo"), 3u);
    ASSERT_EQ(list->courseInfos.size(), 20u);
    EXPECT_EQ(list->pageNumber(), 2);
    list->reloadTableViewDataSourceIsLoadMore(true);
    waitForPage(4);
    const auto last = service.last("search/getCompetencyCourseInfo");
    // The item continues where it was left: page 3 of competency 500, and not page 2 or a page of
    // 501. Its ten courses bring the rows to 30.
    EXPECT_EQ(last.param("competencyId"), "500");
    EXPECT_EQ(last.param("pageNum"), "3");
    EXPECT_EQ(list->courseInfos.size(), 30u);
}

TEST_F(CompetencyCourseListTest, BackDropsOnlyTheChoicesMadeHere)
{
    service.on("GET", "search/getCompetencyCourseInfo", testsupport::Reply::json(competencyCoursePage(1, 3)));
    // Id 77 lies outside the served ids 1 to 3, so the earlier choice cannot be mistaken for one
    // made in this list.
    auto earlier = LumoCourseInfo::initWithDictionary({{"courseId", 77}});
    chosen->push_back(earlier);
    auto list = openList(0);
    waitForPage(1);
    list->courseCellWithInfo(list->courseInfos[0]);
    list->courseCellWithInfo(list->courseInfos[1]);
    // The earlier course counts too: one from before plus the two picked here.
    EXPECT_EQ(list->intSelectCount(), 3);
    // Leaving by the back button undoes the two picks in the shared list and empties the record of
    // them, while the earlier course stays.
    list->goBack();
    kit::testing::settle();
    ASSERT_EQ(chosen->size(), 1u);
    EXPECT_EQ(chosen->front(), earlier);
    EXPECT_TRUE(list->infosRemove->empty());
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

TEST_F(CompetencyCourseListTest, ConfirmHandsTheChoiceBack)
{
    service.on("GET", "search/getCompetencyCourseInfo", testsupport::Reply::json(competencyCoursePage(1, 3)));
    std::vector<Json> posted;
    // The observer writes into a local vector, so it is removed again below, before that vector
    // goes out of scope.
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        "NotificationRefreshCollectionView", [&](const foundation::Notification& n) { posted.push_back(n.object.value()); });
    auto list = openList(0);
    waitForPage(1);
    list->courseCellWithInfo(list->courseInfos[2]);
    kit::Button item;
    // Any other item type must leave the choice alone and post nothing, so the later notification
    // can only come from the confirm item.
    list->clickBarButtonItem(item, 5);
    EXPECT_TRUE(posted.empty()) << "only the confirm item";
    list->clickBarButtonItem(item, LumoBaseCourseViewController::kConfirmBarButtonType);
    kit::testing::settle();
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_EQ(posted[0]["courseInfos"].size(), 1u);
    // The third row of the page has id 3, and the posted object carries the chosen courses as JSON
    // under courseInfos.
    EXPECT_EQ(posted[0]["courseInfos"][0]["courseId"], 3);
    EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "back to the first screen";
}

TEST_F(CompetencyCourseListTest, TheSummaryBarBoldsTheCount)
{
    const auto info = LumoCompetencyInfo::initWithDictionary({{"courseNum", 128}});
    const auto bar = LumoCompetencyHeaderView::initWithCompetencyInfo(*info);
    EXPECT_EQ(bar->frame(), kit::Rect(0, 0, 375, 36));
    EXPECT_EQ(bar->backgroundColor(), graphics::Color::rgb(240, 239, 245));
    ASSERT_TRUE(bar->countLabel()->attributedText());
    const auto& text = *bar->countLabel()->attributedText();
    EXPECT_EQ(text.string(), "共128个课程");
    // The text is one character, the three digits of 128, then the rest. Offset 0 is the lead,
    // offsets 1 to 3 are the count, and offset 4 is back in the plain colour.
    EXPECT_EQ(text.attributesAt(0).foregroundColor, graphics::Color::rgb(64, 64, 64));
    EXPECT_EQ(text.attributesAt(1).foregroundColor, graphics::Color::rgb(41, 152, 223));
    // Taken at the last digit, so the bold font is shown to reach the end of the count.
    EXPECT_EQ(text.attributesAt(3).font, graphics::Font::boldSystem(15));
    EXPECT_EQ(text.attributesAt(4).foregroundColor, graphics::Color::rgb(64, 64, 64));
}

} // namespace
