// The open classes and their screening against the fake learning service: the open-class form
// made by name in the theme colour, the screening request and its rows, the course lists the
// rows open, and failed screening answers.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/themes/ThemesTest.h"

#include "themes/LumoOpenClassScreeningViewController.h"
#include "themes/LumoOpenClassViewController.h"

#include "foundations/course/search/LumoCompetencyCourseViewController.h"
#include "foundations/course/search/LumoNewSearchCompetencyCell.h"
#include "foundations/course/search/LumoSearchCompetencyInfoButton.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoThemeConfig.h"

#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"

#include <gmock/gmock.h>

namespace {

using namespace themestest;
namespace driver = kit::testing;

// Makes the open-class screens by name with JSON parameters, or through their static initialisers,
// and checks them against canned answers on three search routes. SetUp stores the theme colour in
// the shared config and registers the default answers before a screen is made; a test that needs
// another answer registers it over the default before opening its screen. Rows are checked by
// calling the screen's table methods directly, and where a selection led is read from the top of
// the navigation stack.
constexpr const char* kOpenClassesPath = "search/getCompetencyClassLs";
constexpr const char* kOpenClassCoursesPath = "search/getCompyClassCourseLs";
constexpr const char* kScreeningPath = "search/getCompetencyLsByCompyClassId";
constexpr graphics::Color kOpenClassTheme = graphics::Color::rgb(12, 120, 200);

// Competencies 71 (children 711, 712, 713) and 72 (no children).
Json screeningAnswer()
{
    Json children = Json::array();
    for (int id : {711, 712, 713})
        children.push_back({{"competencyId", id}, {"competencyName", "能力" + std::to_string(id)}});
    // Competency 72 has no child key at all, rather than an empty list, so the screen has to cope
    // with the missing key.
    return {{"flag", true}, {"msg", ""},
        {"result", Json::array({{{"competencyId", 71}, {"competencyName", "沟通"}, {"subCompetency4SearchLs", children}},
                       {{"competencyId", 72}, {"competencyName", "协作"}}})}};
}

class OpenClassTest : public ThemesTest {
protected:
    void SetUp() override
    {
        ThemesTest::SetUp();
        auto& config = LumoConfig::sharedConfig();
        // The config is shared, so a first-page config that is already there is kept and just its
        // theme part is replaced; a new one is made when there is none.
        auto firstPage = config.firstPageConfig() ? config.firstPageConfig() : std::make_shared<LumoFirstPageConfig>();
        firstPage->themeConfig = std::make_shared<LumoThemeConfig>();
        firstPage->themeConfig->themeColor = kOpenClassTheme;
        config.setFirstPageConfig(firstPage);
        // The order matters: 21 comes first, and the first test expects it to be the chosen class
        // without a tap.
        service.on("GET", kOpenClassesPath,
            Reply::json({{"flag", true},
                {"result", Json::array({{{"id", 21}, {"name", "领导力"}}, {{"id", 22}, {"name", "执行力"}}})}}));
        // An empty course list is enough here, because the tests look at whether the courses were
        // asked for and not at their rows.
        service.on("GET", kOpenClassCoursesPath, Reply::json({{"flag", true}, {"result", Json::array()}}));
        service.on("GET", kScreeningPath, Reply::json(screeningAnswer()));
    }

    // Returns null when the maker gives no screen of this type, and callers assert on that. EXPECT
    // with an early return is used because a fatal gtest assertion cannot stand in a function that
    // returns a value.
    std::shared_ptr<LumoOpenClassScreeningViewController> openScreening(long long classId, const std::string& title)
    {
        auto screening = std::dynamic_pointer_cast<LumoOpenClassScreeningViewController>(LumoScreenMakers::makeScreen(
            "LumoOpenClassScreeningViewController", {{"compyClassId", classId}, {"title", title}}));
        EXPECT_TRUE(screening);
        if (!screening)
            return nullptr;
        navigation = present(screening);
        return screening;
    }

    // Waits for the rows and for the spinner to stop, so that a test does not read the table in
    // the middle of a load.
    bool listed(LumoOpenClassScreeningViewController& screening, std::size_t count)
    {
        return runUntil(
            [&] {
                driver::settle();
                return screening.datas.size() == count && !screening.activityIndicatorView()->isAnimating();
            },
            10);
    }

    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(OpenClassTest, TheOpenClassPageIsTheOpenClassFormInTheThemeColour)
{
    auto page = std::dynamic_pointer_cast<LumoOpenClassViewController>(
        LumoScreenMakers::makeScreen("LumoOpenClassViewController", {{"requestParam", "gkk"}}));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isOpenClass);
    EXPECT_EQ(page->menuViewTitleColor, kOpenClassTheme);
    navigation = present(page);
    // The courses request is the last thing waited for; the classes request and the column menu
    // are then expected to be there already.
    ASSERT_TRUE(runUntil([&] { return service.count(kOpenClassCoursesPath) > 0; }, 10));
    EXPECT_EQ(service.last(kOpenClassesPath).param("reqParam"), "gkk");
    ASSERT_TRUE(page->columnMenuView);
    EXPECT_EQ(page->columnMenuView->btnTitleColor(), kOpenClassTheme);

    // "筛选" opens the screening of the chosen class, titled with its name.
    kit::Button item;
    // The button is a throwaway argument; the type constant is what names the action.
    page->clickBarButtonItem(item, LumoCourseStyleViewController::kScreeningBarButtonType);
    driver::settle();
    auto screening = std::dynamic_pointer_cast<LumoOpenClassScreeningViewController>(navigation->topViewController());
    ASSERT_TRUE(screening);
    EXPECT_EQ(screening->compyClassId.integerValue(), 21);
    EXPECT_EQ(screening->title(), "领导力");

    // Without a filter none is sent.
    auto plain = std::dynamic_pointer_cast<LumoOpenClassViewController>(
        LumoScreenMakers::makeScreen("LumoOpenClassViewController", Json::object()));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->requestParam.str().empty());
    // The second way to make the page: the title is given directly and no JSON parameters are
    // involved.
    EXPECT_EQ(LumoOpenClassViewController::initWithOpenClassTitle("公开课")->title(), "公开课");
}

TEST_F(OpenClassTest, TheScreeningAsksForTheClassAndShowsTwoRowsPerCompetency)
{
    // Has to come before the screening opens, because the request it sends on opening is expected
    // to carry the person group.
    storePersonGroup();
    auto screening = openScreening(21, "领导力");
    ASSERT_TRUE(screening);
    ASSERT_TRUE(listed(*screening, 2));
    const auto request = service.last(kScreeningPath);
    EXPECT_EQ(request.param("compyClassId"), "21");
    EXPECT_EQ(request.param("userId"), "42");
    EXPECT_EQ(request.param("personGrpId"), "8");
    EXPECT_EQ(screening->title(), "领导力");
    EXPECT_FALSE(screening->pullToRefreshControl());

    auto& table = *screening->tableView();
    // One section stands for one competency, with its title in row 0 and its children in row 1.
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRows(0), 2);
    EXPECT_EQ(table.numberOfRows(1), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoNewSearchCompetencyTitleCell>(screening->cellForRow(table, {0, 0})));
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoNewSearchCompetencyBodyCell>(screening->cellForRow(table, {0, 1})));
    EXPECT_DOUBLE_EQ(*screening->heightForRow(table, {0, 0}), 39);
    // The expected height comes from the cell's own calculation, so the check follows the layout.
    // The next check is needed as well, because two zeros would also be equal.
    EXPECT_DOUBLE_EQ(*screening->heightForRow(table, {0, 1}),
        LumoNewSearchCompetencyCell::Calculation::checkRowHeightWithInfos(screening->datas[0]->subCompetencyInfos));
    EXPECT_GT(*screening->heightForRow(table, {0, 1}), 0);
    // A competency without children: its body row is 0 high.
    EXPECT_DOUBLE_EQ(*screening->heightForRow(table, {1, 1}), 0);
}

TEST_F(OpenClassTest, TheTitleRowOpensTheWholeCompetencyAndAChildOpensOnThatChild)
{
    auto screening = openScreening(21, "领导力");
    ASSERT_TRUE(screening);
    ASSERT_TRUE(listed(*screening, 2));
    auto& table = *screening->tableView();

    screening->didSelectRow(table, {0, 0});
    driver::settle();
    auto courses = std::dynamic_pointer_cast<LumoCompetencyCourseViewController>(navigation->topViewController());
    ASSERT_TRUE(courses);
    // Index 0 means the whole competency, and children count from 1: the first child button, at
    // position 0, opens index 1. The name stays the parent's in both cases.
    EXPECT_EQ(courses->index, 0);
    EXPECT_EQ(courses->competencyName.str(), "沟通");
    // The first course list has to be off the stack before the child is clicked, or
    // topViewController could still return it and the second check would prove nothing.
    navigation->popViewController(false);
    driver::settle();

    auto body = std::dynamic_pointer_cast<LumoNewSearchCompetencyBodyCell>(screening->cellForRow(table, {0, 1}));
    ASSERT_TRUE(body);
    const auto buttons = body->childButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // Calls the cell's click handler directly with the button for child 711, so no tap has to hit
    // it on screen.
    body->clickButtonDelegateWithBtn(*buttons[0]);
    driver::settle();
    courses = std::dynamic_pointer_cast<LumoCompetencyCourseViewController>(navigation->topViewController());
    ASSERT_TRUE(courses);
    EXPECT_EQ(courses->index, 1);
    EXPECT_EQ(courses->competencyName.str(), "沟通");
}

TEST_F(OpenClassTest, AFailedScreeningLeavesTheTableEmpty)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        // The log is cleared so that the wait below counts this round's request and not one from
        // the round before.
        service.clearLog();
        // Arranged before the screen is made, since the screening asks for its list as it opens.
        failure.arrange(service, kScreeningPath);
        auto screening = openScreening(22, "执行力");
        ASSERT_TRUE(screening);
        // Without a network no request is expected to reach the service, so waiting for one would
        // fail the test.
        if (std::string(failure.name) != "no network") {
            ASSERT_TRUE(service.waitForRequests(kScreeningPath, 1, 10));
        }
        failureEnds(failure);
        EXPECT_TRUE(loadingEnds(*screening));
        EXPECT_TRUE(screening->datas.empty());
        EXPECT_EQ(screening->tableView()->numberOfSections(), 0);
        for (const auto& text : messages())
            EXPECT_NE(text, "无更多内容");
        // The timeout and the reachability probe belong to shared objects; left as a failure set
        // them, they would carry over into the next round.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        advance(5);
    }
    // An answer without a list: no sections.
    service.on("GET", kScreeningPath, Reply::json({{"flag", true}, {"msg", ""}}));
    auto screening = openScreening(22, "执行力");
    ASSERT_TRUE(service.waitForRequests(kScreeningPath, 1, 10));
    EXPECT_TRUE(loadingEnds(*screening));
    EXPECT_EQ(screening->tableView()->numberOfSections(), 0);
}

TEST_F(OpenClassTest, AScreeningGoneBeforeItsAnswerIsNotCalledBack)
{
    testsupport::AnswerGate gate;
    service.on("GET", kScreeningPath, gate.hold(Reply::json(screeningAnswer())));
    std::weak_ptr<LumoOpenClassScreeningViewController> weak;
    // A plain root controller lies underneath, so the screening can be popped.
    navigation = present(std::make_shared<kit::ViewController>());
    {
        // The block ends the test's own strong reference; with it still held, the weak pointer
        // could never expire.
        auto screening = LumoOpenClassScreeningViewController::initWithCompyClassId(foundation::Number(21), "领导力");
        weak = screening;
        navigation->pushViewController(screening, false);
        // The pop has to wait until the request has arrived, or there would be no answer
        // outstanding when the screen goes.
        ASSERT_TRUE(service.waitForRequests(kScreeningPath, 1, 10));
        navigation->popViewController(false);
    }
    driver::settle();
    // The answer is let through after the pop. The expiry check follows it, so it also covers a
    // reference held by the pending request.
    gate.open();
    driver::settle();
    EXPECT_TRUE(weak.expired());
}

} // namespace
