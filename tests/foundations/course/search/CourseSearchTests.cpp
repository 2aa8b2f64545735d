// The course search against the fake service: the search page handing its picking context to
// the results, the request of an absent and an empty text, paging, and the picking confirm
// handing the chosen courses back to the editor that opened the search.
#include "tests/login/LoginTest.h"

#include "foundations/course/search/LumoSearchCourseViewController.h"
#include "foundations/course/search/LumoSearchViewController.h"

#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using CourseList = LumoBaseCourseViewController::CourseList;

// The topic post editor as the confirm sees it: a screen of that class name declaring the two
// course lists.
struct PostEditorStandIn : kit::ViewController, foundation::Object {
    // The second argument is the reflected class name. A confirm with coursesType 1 finds its
    // target on the stack under this name, so renaming it would send the confirm back to the first
    // screen instead.
    LUMO_OBJECT_NAMED(PostEditorStandIn, "LumoCirclesPostSubjectViewController")
    CourseList courseInfos;
    CourseList courseInfosRemove;
};
// Boost.Describe sees just the members named here. A list left out would not be found by name, and
// the confirm could not fill it.
BOOST_DESCRIBE_STRUCT(PostEditorStandIn, (foundation::Object), (courseInfos, courseInfosRemove))

Json searchPage(int first, int count)
{
    // Starting from an explicit array keeps "result" a list even when the count is 0.
    Json rows = Json::array();
    // Ids run from `first` to `first + count - 1`, so searchPage(20, 10) yields courses 20 to 29.
    // Tests choose ranges that do not overlap when they need to tell pages apart.
    for (int id = first; id < first + count; ++id)
        rows.push_back({{"courseId", id}, {"title", "课程" + std::to_string(id)}});
    return {{"flag", true}, {"result", rows}};
}

// Fixture that drives real search and result screens in a navigation stack while the fake service
// answers. A test opens the search page with openSearch, runs a text through search, and calls
// observeChoice before a confirm if it wants to see the notification.
class CourseSearchTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        foundation::registerClasses<PostEditorStandIn>();
        // The absent and empty text test expects this same id as "userId" in the request body.
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        // Default answer with courses 1 to 10. A test replaces it by registering another reply for
        // the same path before the next request goes out.
        service.on("POST", "search/searchCourseLs", testsupport::Reply::json(searchPage(1, 10)));
    }
    void TearDown() override
    {
        // A token of 0 means observeChoice was not called. Otherwise the observer has to go,
        // because its lambda holds `this` and the notification center outlives the fixture.
        if (observer_)
            foundation::NotificationCenter::defaultCenter().removeObserver(observer_);
        LoginTest::TearDown();
    }

    // The search page on top of `root`, with a picking context when `type` is 1.
    std::shared_ptr<LumoSearchViewController> openSearch(const std::shared_ptr<LumoBaseNavigationController>& navigation,
        unsigned long type, unsigned long coursesType, std::shared_ptr<CourseList> chosen)
    {
        auto search = std::make_shared<LumoSearchViewController>();
        // The picking context is set before the push, so it is already in place when the page
        // comes on screen.
        search->cellCourseType = type;
        search->coursesType = coursesType;
        // A null `chosen` leaves the page with whatever list it has by itself. Otherwise page and
        // caller share one list, and the test can read the picks through its own pointer.
        if (chosen)
            search->infos = std::move(chosen);
        navigation->pushViewController(search, false);
        kit::testing::settle();
        return search;
    }
    // Searches the text and waits for the results' first page.
    std::shared_ptr<LumoSearchCourseViewController> search(
        LumoSearchViewController& page, kit::NavigationController& navigation, const std::string& text)
    {
        // Dropping the earlier requests makes the wait and the later last() calls refer to this
        // search. The registered replies stay in force.
        service.clearLog();
        page.startSearchWithText(text);
        kit::testing::settle();
        // Starting a search pushes the results onto the stack, so they are expected on top once
        // the loop has settled.
        auto results = std::dynamic_pointer_cast<LumoSearchCourseViewController>(navigation.topViewController());
        EXPECT_TRUE(results);
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // recorded above and null is returned. Callers have to check the pointer before using it.
        if (!results)
            return nullptr;
        waitForAnswers("search/searchCourseLs");
        // The answer can arrive before the list is filled, hence the second wait. It needs at
        // least one row in the reply; a search that finds nothing would fail here.
        EXPECT_TRUE(runUntil([&] { return !results->courseInfos.empty(); }));
        return results;
    }
    void observeChoice()
    {
        // Each notification's object is kept as JSON, in the order posted. Call this right before
        // the confirm, so that the count covers the confirm and not the picks made earlier.
        observer_ = foundation::NotificationCenter::defaultCenter().addObserver(
            "NotificationRefreshCollectionView", [this](const foundation::Notification& n) { posted.push_back(n.object.value()); });
    }

    std::vector<Json> posted;
    foundation::NotificationCenter::Token observer_ = 0;
};

TEST_F(CourseSearchTest, TheSearchPageHandsItsPickingContextToTheResults)
{
    auto navigation = present(std::make_shared<kit::ViewController>());
    auto chosen = std::make_shared<CourseList>();
    // Type 1 turns picking on, and 2 is the coursesType that must reach the results unchanged.
    auto page = openSearch(navigation, 1, 2, chosen);
    EXPECT_EQ(page->title(), "搜索");
    ASSERT_TRUE(page->searchBar());
    EXPECT_EQ(page->searchBar()->placeholder(), "输入关键字");

    // The parameter is set by name through reflection. Checking the field afterwards proves that
    // the value landed, not just that the name was known.
    EXPECT_TRUE(foundation::setValueForKey(*page, "requestParam", foundation::Value(foundation::Text("p"))));
    EXPECT_EQ(page->requestParam.str(), "p");

    auto results = search(*page, *navigation, "安全");
    ASSERT_TRUE(results);
    EXPECT_EQ(results->title(), "安全");
    EXPECT_EQ(results->courseCellType, 1u);
    EXPECT_EQ(results->coursesType, 2u);
    // Comparing shared pointers compares addresses, so a copy with equal contents would fail.
    // Picks made in the results have to land in the opener's list.
    EXPECT_EQ(results->infos, chosen) << "the opener's own list, shared";
    EXPECT_EQ(results->infosRemove, page->infosRemove);
    EXPECT_EQ(service.last("search/searchCourseLs").json()["titleLike"], "安全");
}

TEST_F(CourseSearchTest, AnAbsentTextSendsNothingAndAnEmptyOneSearchesEverything)
{
    // Built without any text, which is a different state from the empty text tested below.
    // Settling first gives a wrongly sent request the chance to show up in the count.
    auto absent = std::make_shared<LumoSearchCourseViewController>();
    present(absent);
    kit::testing::settle();
    EXPECT_EQ(service.count("search/searchCourseLs"), 0u);
    EXPECT_TRUE(absent->courseInfos.empty());
    EXPECT_FALSE(absent->noContentImageView()->isHidden()) << "the empty state";

    // With a text given at construction, presenting the screen is enough to send the first
    // request; no separate start call is made.
    auto empty = LumoSearchCourseViewController::initWithSearchText(foundation::Text(""));
    present(empty);
    waitForAnswers("search/searchCourseLs");
    const auto body = service.last("search/searchCourseLs").json();
    EXPECT_EQ(body["titleLike"], "");
    EXPECT_EQ(body["pageNum"], 1);
    EXPECT_EQ(body["pageSize"], 10);
    EXPECT_EQ(body["userId"], 42);
    EXPECT_TRUE(runUntil([&] { return empty->courseInfos.size() == 10; }));
}

TEST_F(CourseSearchTest, LoadingMoreAsksForTheFollowingPages)
{
    auto results = LumoSearchCourseViewController::initWithSearchText(foundation::Text("管理"));
    present(results);
    waitForAnswers("search/searchCourseLs");
    // The first page has to be in before more is requested, as the sizes expected below build on
    // these 10 courses.
    ASSERT_TRUE(runUntil([&] { return results->courseInfos.size() == 10; }));
    for (int page = 2; page <= 3; ++page) {
        SCOPED_TRACE(page);
        service.clearLog();
        // Page 2 brings courses 20 to 29 and page 3 brings 30 to 39, so no id repeats one already
        // loaded.
        service.on("POST", "search/searchCourseLs", testsupport::Reply::json(searchPage(page * 10, 10)));
        results->reloadTableViewDataSourceIsLoadMore(true);
        ASSERT_TRUE(service.waitForRequests("search/searchCourseLs"));
        EXPECT_EQ(service.last("search/searchCourseLs").json()["pageNum"], page);
        EXPECT_EQ(service.last("search/searchCourseLs").json()["titleLike"], "管理");
        // New rows are appended rather than replacing the old ones: 10 become 20 after page 2 and
        // 30 after page 3.
        EXPECT_TRUE(runUntil([&] { return results->courseInfos.size() == static_cast<std::size_t>(page * 10); }));
    }
}

TEST_F(CourseSearchTest, ConfirmHandsTheChoiceToTheEditorAndSkipsTheSearchPage)
{
    // The editor is the root, so the stack at the confirm is editor, search page, results.
    auto editor = std::make_shared<PostEditorStandIn>();
    auto navigation = present(editor);
    auto chosen = std::make_shared<CourseList>();
    auto page = openSearch(navigation, 1, 1, chosen);
    auto results = search(*page, *navigation, "课");
    ASSERT_TRUE(results);
    // Picks go through the same callback the course cells use. Rows 0 and 3 of the default reply
    // are courses 1 and 4.
    results->courseCellWithInfo(results->courseInfos[0]);
    results->courseCellWithInfo(results->courseInfos[3]);
    observeChoice();

    // Guards the premise of the test: the list must be visible by name, or the confirm would have
    // nothing to set.
    EXPECT_TRUE(LumoCommonMethod::checkIsExistPropertyWithObj(*editor, "courseInfos"));
    // The button is a bare placeholder; the type passed with it selects the action.
    kit::Button confirm;
    results->clickBarButtonItem(confirm, LumoBaseCourseViewController::kConfirmBarButtonType);
    kit::testing::settle();

    ASSERT_EQ(editor->courseInfos.size(), 2u);
    // Again a pointer comparison: the editor receives the very course objects that were picked.
    EXPECT_EQ(editor->courseInfos[0], (*chosen)[0]);
    EXPECT_EQ(editor->courseInfos[1]->courseId.integerValue(), 4);
    EXPECT_TRUE(editor->courseInfosRemove.empty());
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_EQ(posted[0]["courseInfos"].size(), 2u);
    EXPECT_EQ(posted[0]["courseInfos"][1]["courseId"], 4);
    // Nothing was removed, yet the key still carries an empty array rather than null.
    EXPECT_TRUE(posted[0]["courseInfosRemove"].is_array());
    EXPECT_EQ(navigation->topViewController(), editor);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the search page is dropped too";
}

TEST_F(CourseSearchTest, WithoutTheTargetInTheStackConfirmReturnsToTheFirstScreen)
{
    auto first = std::make_shared<kit::ViewController>();
    auto navigation = present(first);
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    // No screen in this stack has the class name wanted for coursesType 2. The stack is first, a
    // plain screen, search page, results, so landing on `first` shows that the fallback goes to
    // the root and not one step back.
    auto page = openSearch(navigation, 1, 2, nullptr);
    auto results = search(*page, *navigation, "课");
    ASSERT_TRUE(results);
    results->courseCellWithInfo(results->courseInfos[1]);
    observeChoice();
    kit::Button confirm;
    results->clickBarButtonItem(confirm, LumoBaseCourseViewController::kConfirmBarButtonType);
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), first);
    // The choice is announced even though no target screen was found to take it.
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(CourseSearchTest, OutsidePickingBarTapsDoNothing)
{
    auto navigation = present(std::make_shared<kit::ViewController>());
    // Type 0 means no picking. The same confirm type that leaves the screen in the tests above
    // must now neither move the stack nor post anything.
    auto page = openSearch(navigation, 0, 1, nullptr);
    auto results = search(*page, *navigation, "课");
    ASSERT_TRUE(results);
    observeChoice();
    kit::Button item;
    results->clickBarButtonItem(item, LumoBaseCourseViewController::kConfirmBarButtonType);
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), results);
    EXPECT_TRUE(posted.empty());
}

TEST_F(CourseSearchTest, TheLimitOfThreeHoldsAcrossTheSearchesOfOneRun)
{
    auto editor = std::make_shared<PostEditorStandIn>();
    auto navigation = present(editor);
    auto chosen = std::make_shared<CourseList>();
    auto page = openSearch(navigation, 1, 1, chosen);
    auto first = search(*page, *navigation, "一");
    ASSERT_TRUE(first);
    first->courseCellWithInfo(first->courseInfos[0]);
    first->courseCellWithInfo(first->courseInfos[1]);
    // Going back without a confirm returns to the search page, from which the second search
    // starts.
    navigation->popViewController(false);
    kit::testing::settle();

    // Courses 20 to 29 differ from the picked 1 and 2, so the next picks are new courses and not
    // repeats.
    service.on("POST", "search/searchCourseLs", testsupport::Reply::json(searchPage(20, 10)));
    auto second = search(*page, *navigation, "二");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->intSelectCount(), 2) << "the back button keeps the choices";
    // This is the third pick and is accepted. The next one would be the fourth: it raises the
    // message and leaves the shared list at 3.
    second->courseCellWithInfo(second->courseInfos[0]);
    second->courseCellWithInfo(second->courseInfos[1]);
    EXPECT_THAT(messages(), ::testing::Contains("最多只能选3门课程"));
    EXPECT_EQ(chosen->size(), 3u);
    // The page reports the same count as the results because both look at one list.
    EXPECT_EQ(page->intSelectCount(), 3);
}

} // namespace
