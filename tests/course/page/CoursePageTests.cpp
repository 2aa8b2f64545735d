// The course page against the fake service: the sections a module configuration gives, the
// banner and its taps, the themes, tasks and newest courses with their more buttons, a widget
// tap, the offline copies, the login award and the pictures.
#include "tests/course/page/CoursePageTest.h"

#include "app/session/LumoUserOfflineCopy.h"
#include "foundations/course/lists/LumoCourseCell.h"
#include "foundations/course/lists/LumoCourseStyleViewController.h"
#include "foundations/course/records/LumoCourseNotifications.h"
#include "foundations/course/viewers/LumoCourseImageViewController.h"

#include "foundations/points/LumoLotteryView.h"
#include "foundations/themes/LumoThemeCell.h"

#include "app/config/LumoEmptyViewController.h"
#include "ui/alerts/LumoCirlesDeleteView.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/screens/LumoWebViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace coursepagetest;

// The types come in display order, so a position in this list is also the section index used with
// the table.
std::vector<long long> coursePageSectionTypes(LumoCourseViewController& page)
{
    std::vector<long long> types;
    for (const auto& section : page.sectionInfos())
        types.push_back(section.type);
    return types;
}

std::vector<std::string> coursePageLabels(const kit::View* root)
{
    std::vector<std::string> texts;
    for (kit::Label* label : kit::testing::findAllOf<kit::Label>(root, false))
        texts.push_back(label->text());
    return texts;
}

// Matches whole texts, not parts of them.
bool coursePageContains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A screen that records how it was made.
class CoursePageMadeScreen : public kit::ViewController {
public:
    // Stands in for a real screen in the makers, so a test can read back the exact arguments the
    // page passed without the target screen loading anything.
    explicit CoursePageMadeScreen(Json arguments) : arguments(std::move(arguments)) {}
    Json arguments;
};

using CoursePage = CoursePageTest;

TEST_F(CoursePage, AllFunctionsGiveTheFourSectionsAndTheBanner)
{
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    using Page = LumoCourseViewController;
    EXPECT_EQ(coursePageSectionTypes(*page), (std::vector<long long>{Page::WidgetSection, Page::TaskSection,
                                       Page::ThemeSection, Page::CourseSection}));
    EXPECT_EQ(page->sectionInfos()[1].title, "我的任务");
    EXPECT_EQ(page->sectionInfos()[3].title, "最新课程");
    // Eight widgets are configured and seven remain. From the third on, an index here is one less
    // than in the configuration.
    ASSERT_EQ(page->widgetInfos().size(), 7u) << "the unknown code is left out";
    EXPECT_EQ(page->widgetInfos()[0]->imageUrl.str(), "icon-kcph.png");

    // The first load asks for page 1 with six courses. The theme request must leave columnType out
    // altogether, hence the search in the raw query rather than a look at a value.
    EXPECT_EQ(service.last(kBannerPath).param("pageNum"), "1");
    EXPECT_EQ(service.last(kTasksPath).param("state"), "1");
    EXPECT_EQ(service.last(kCoursesPath).param("pageNum"), "1");
    EXPECT_EQ(service.last(kCoursesPath).param("pageSize"), "6");
    EXPECT_EQ(service.last(kThemesPath).query.find("columnType"), std::string::npos);

    // The banner has its own request, and open waits by condition only for the courses, so its
    // view needs a wait of its own.
    ASSERT_TRUE(runUntil([&] { return page->bannerView() != nullptr; }));
    // The header's height follows the page width, here 375, by a fixed ratio.
    EXPECT_DOUBLE_EQ(page->tableView()->tableHeaderView()->frame().height(), 375 * 0.393333);
    EXPECT_EQ(page->activityInfos.size(), 2u);
    auto& table = *page->tableView();
    EXPECT_EQ(table.numberOfRows(0), 1);
    EXPECT_EQ(table.numberOfRows(1), 1);
    EXPECT_EQ(table.numberOfRows(2), 2) << "seven themes show in two rows";
    EXPECT_EQ(table.numberOfRows(3), 6);
    EXPECT_EQ(page->heightForRow(table, {0, 0}), LumoCourseHeaderWidgetCell::heightForNumber(7));
    EXPECT_EQ(page->heightForRow(table, {1, 0}), 40);
    EXPECT_EQ(page->heightForRow(table, {3, 0}), 150);
    // The last course row is half a point lower than the others: 149.5 against 150.
    EXPECT_EQ(page->heightForRow(table, {3, 5}), 149.5);
    // The first argument is the number of themes and the second the row. The page adds 15 to what
    // the cell asks for in this last theme row.
    EXPECT_EQ(page->heightForRow(table, {2, 1}),
        LumoThemeCell::heightWithThemeInfos(7, 1, 3) + 15);
    // Sections without a visible header report 0.01 instead of 0. Only the theme header is checked
    // here at its full 52.
    EXPECT_EQ(page->heightForHeader(table, 0), 0.01);
    EXPECT_EQ(page->heightForHeader(table, 1), 0.01);
    EXPECT_EQ(page->heightForHeader(table, 2), 52);
    EXPECT_EQ(page->heightForFooter(table, 3), 0.01);

    auto task = std::dynamic_pointer_cast<LumoCourseHeaderTaskCell>(table.cellForRow({1, 0}));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->taskName(), "我的任务");
    EXPECT_EQ(task->taskDetialLabel()->text(), "完成安全培训");
    EXPECT_TRUE(task->timer()) << "the row cycles";
    EXPECT_EQ(page->tableView()->backgroundColor(), graphics::Color::rgb(238, 238, 238));
}

TEST_F(CoursePage, WithoutFunctionsThereIsNoBannerNoSectionAndNoLoadingMore)
{
    // Replaces the fixture's modules before the page is made; the fake service keeps its full
    // answers, so an absent section can't be blamed on missing data.
    useModules(Json::array());
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    EXPECT_TRUE(page->sectionInfos().empty());
    EXPECT_EQ(page->tableView()->numberOfSections(), 0);
    EXPECT_EQ(service.count(kBannerPath), 0u);
    EXPECT_EQ(service.count(kTasksPath), 0u);
    EXPECT_EQ(service.count(kThemesPath), 1u) << "themes are always asked for";
    EXPECT_EQ(page->courseInfos.size(), 6u) << "courses load but do not show";
    // The table keeps a header view even without a banner, shrunk to 0.01 rather than removed.
    ASSERT_TRUE(page->tableView()->tableHeaderView());
    EXPECT_EQ(page->tableView()->tableHeaderView()->frame().height(), 0.01);
    EXPECT_FALSE(page->showsPushToRefresh());
}

TEST_F(CoursePage, OnlyUnacceptedWidgetCodesGiveNoWidgetSection)
{
    // Two ways to be refused: a code of another kind, and one with the widget prefix but an ending
    // that isn't accepted. With no widget left the whole section goes, and the newest courses move
    // up to section 0.
    useModules(Json::array({function("FUN_STUDY_COURSE_PAGE_SHOTCUT", "快捷入口",
                                Json::array({function("FUN_OTHER", "其他"), function("FUN_STUDY_COURSE_PAGE_SHOTCUT_X", "x")})),
        function("FUN_STUDY_COURSE_PAGE_NEW", "最新课程")}));
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    EXPECT_TRUE(page->widgetInfos().empty());
    EXPECT_EQ(coursePageSectionTypes(*page), std::vector<long long>{LumoCourseViewController::CourseSection});
}

TEST_F(CoursePage, ThemeHeaderShowsMoreOnlyBeyondFourThemes)
{
    struct Case {
        int count;
        long long size;
        long rows;
        bool more;
    };
    // The more button follows the reported size, not the number of themes received: one theme with
    // a size of 9 shows it, four with a size of 4 don't. The rows follow the themes received and
    // stop at two, so seven take no more room than four.
    for (const Case& row : {Case{7, 7, 2, true}, Case{4, 4, 2, false}, Case{3, 3, 2, false}, Case{1, 9, 1, true}}) {
        SCOPED_TRACE(row.count);
        service.on("GET", kThemesPath, Reply::json(themes(row.count, row.size)));
        auto page = std::make_shared<LumoCourseViewController>();
        open(page);
        // Themes answer apart from the courses that open waits for. Without this wait the row
        // count could be read too early.
        ASSERT_TRUE(runUntil([&] { return page->themeInfos.size() == std::size_t(row.count); }));
        auto& table = *page->tableView();
        EXPECT_EQ(table.numberOfRows(2), row.rows);
        auto header = page->viewForHeader(table, 2);
        EXPECT_EQ(coursePageContains(coursePageLabels(header.get()), "更多"), row.more);
    }
}

TEST_F(CoursePage, MoreThemesAndATileOpenTheThemeScreensByName)
{
    std::vector<std::pair<std::string, Json>> made;
    // Both makers write to one list, so the order of the entries is the order in which the screens
    // were made. The name is captured by value, since the loop variable changes, and the list by
    // reference, since the test reads it later.
    for (const char* name : {"LumoCourseMoreThemeViewController", "LumoThemeDetailsViewController"})
        replaceScreenMaker(name, [&made, name](const Json& arguments) {
            made.push_back({name, arguments});
            return std::make_shared<CoursePageMadeScreen>(arguments);
        });
    auto page = std::make_shared<LumoCourseViewController>();
    auto navigation = open(page);
    auto header = std::dynamic_pointer_cast<LumoSectionHeaderView>(page->viewForHeader(*page->tableView(), 2));
    ASSERT_TRUE(header && header->clickViewCallback);
    // Runs the header's own callback, the one the page attached, so the check covers the wiring as
    // well as the screen that follows.
    header->clickViewCallback();
    kit::testing::settle();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].second, (Json{{"interfaceType", 3}}));
    EXPECT_EQ(navigation->topViewController()->title(), "推荐主题");

    // Back to the course page without animation, so that the next screen is pushed from the same
    // starting point.
    navigation->popViewController(false);
    kit::testing::settle();
    kit::Button dummy;
    // The button is only there to fill the parameter. The id comes from the theme: index 2 of the
    // fixture's list is 500 + 2 = 502.
    page->didClickThemeButton(dummy, page->themeInfos[2]);
    kit::testing::settle();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].first, "LumoThemeDetailsViewController");
    EXPECT_EQ(made[1].second, (Json{{"interfaceType", 0}, {"themeId", 502}}));
}

TEST_F(CoursePage, NewestCoursesOpenAllCoursesAndTheirDetails)
{
    std::vector<Json> opened;
    // The details screen is replaced to capture its arguments. The list of all courses is left
    // real, as its type and title are what is checked.
    replaceScreenMaker("LumoCourseDetailsViewController", [&opened](const Json& arguments) {
        opened.push_back(arguments);
        return std::make_shared<CoursePageMadeScreen>(arguments);
    });
    auto page = std::make_shared<LumoCourseViewController>();
    auto navigation = open(page);
    auto header = std::dynamic_pointer_cast<LumoSectionHeaderView>(page->viewForHeader(*page->tableView(), 3));
    ASSERT_TRUE(header && header->clickViewCallback);
    EXPECT_TRUE(coursePageContains(coursePageLabels(header.get()), "最新课程"));
    header->clickViewCallback();
    kit::testing::settle();
    auto all = std::dynamic_pointer_cast<LumoCourseStyleViewController>(navigation->topViewController());
    ASSERT_TRUE(all);
    EXPECT_EQ(all->title(), "全部课程");
    navigation->popViewController(false);
    kit::testing::settle();

    // Section 3 holds the newest courses, and row 2 of the first page is course 100 + 2 = 102.
    page->didSelectRow(*page->tableView(), {3, 2});
    kit::testing::settle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["courseId"], 102);
    EXPECT_EQ(opened[0]["lumoExamBackTypeTag"], 3);
    EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
}

TEST_F(CoursePage, LoadingMoreAsksOnlyForCoursesAndAppends)
{
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    // Forgets the requests of the first load, so that the counts below cover just what loading
    // more sends.
    service.clearLog();
    page->reloadTableViewDataSourceIsLoadMore(true);
    // Six courses from page 1 and six from page 2. The new ones go to the end, so the last id is
    // 200 + 5 = 205.
    ASSERT_TRUE(runUntil([&] { return page->courseInfos.size() == 12; }));
    EXPECT_EQ(service.last(kCoursesPath).param("pageNum"), "2");
    EXPECT_EQ(service.count(kBannerPath) + service.count(kThemesPath) + service.count(kTasksPath), 0u);
    EXPECT_EQ(page->courseInfos.back()->courseId.integerValue(), 205);
}

TEST_F(CoursePage, AnEmptyBannerAnswerCollapsesTheHeaderAndStopsTheOldBanner)
{
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    ASSERT_TRUE(runUntil([&] { return page->bannerView() != nullptr; }));
    // Keeps the timer itself, because the banner view that owns it is gone by the time it is
    // checked. A timer still valid then would go on firing for a banner no longer shown.
    const std::shared_ptr<foundation::Timer> timer = page->bannerView()->timer();
    ASSERT_TRUE(timer && timer->isValid());
    service.on("GET", kBannerPath, Reply::json({{"flag", true}, {"result", Json::array()}}));
    service.clearLog();
    // Waits for the view to disappear, the visible sign that the empty answer was handled. The
    // list of activities isn't emptied along with it, so its size says nothing about whether a
    // banner is on screen.
    page->pullToRefresh();
    ASSERT_TRUE(runUntil([&] { return page->bannerView() == nullptr; }));
    EXPECT_EQ(page->tableView()->tableHeaderView()->frame().height(), 0.01);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(page->activityInfos.size(), 2u) << "kept as they were";
}

TEST_F(CoursePage, BannerTapsOpenByTargetType)
{
    // Six banners give the types 1 to 6 at the indexes 0 to 5, one tap for each target type.
    service.on("GET", kBannerPath, Reply::json(banners(6)));
    std::vector<Json> games;
    replaceScreenMaker("LumoAdvantureDetailsViewController", [&games](const Json& arguments) {
        games.push_back(arguments);
        return std::make_shared<CoursePageMadeScreen>(arguments);
    });
    replaceScreenMaker("LumoCourseDetailsViewController",
        [](const Json& arguments) { return std::make_shared<CoursePageMadeScreen>(arguments); });
    std::vector<long long> activities;
    // Records the target id instead of opening an activity. It refers to a local list, and the
    // fixture's TearDown takes it away again.
    LumoCourseActivityOpener::setBannerOpener(
        [&activities](const std::shared_ptr<kit::ViewController>&, const std::shared_ptr<LumoActivityInfo>& info) {
            activities.push_back(info->targetId.integerValue());
        });
    auto page = std::make_shared<LumoCourseViewController>();
    auto navigation = open(page);
    ASSERT_TRUE(runUntil([&] { return page->activityInfos.size() == 6; }));

    // Type 1 opens the activity's address in a web screen titled with the banner's title.
    // Returning to the root after each tap keeps the next check from seeing the previous screen.
    page->didClickBannerPageAtIndex(0);
    kit::testing::settle();
    auto web = std::dynamic_pointer_cast<LumoWebViewController>(navigation->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->title(), "活动1");
    navigation->popToRootViewController(false);

    // Type 2 is a course: the banner's target id, 3001 + 1, becomes the courseId.
    page->didClickBannerPageAtIndex(1);
    kit::testing::settle();
    auto details = std::dynamic_pointer_cast<CoursePageMadeScreen>(navigation->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->arguments["courseId"], 3002);
    navigation->popToRootViewController(false);

    page->didClickBannerPageAtIndex(2);
    kit::testing::settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoCourseImageViewController>(navigation->topViewController()))
        << "pushed at once, without animation";
    navigation->popToRootViewController(false);

    // Type 4 goes to the banner opener, which is called before the tap returns, so there is
    // nothing to settle and nothing to pop.
    page->didClickBannerPageAtIndex(3);
    EXPECT_EQ(activities, std::vector<long long>{3004});

    // Type 5 makes the game screen with the target id 3005 and a flag that hides its button for
    // more; the title is set from the banner.
    page->didClickBannerPageAtIndex(4);
    kit::testing::settle();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0], (Json{{"advantureId", 3005}, {"hidesMoreAdvantureButton", true}}));
    EXPECT_EQ(navigation->topViewController()->title(), "活动5");
    navigation->popToRootViewController(false);

    // The depth is taken at the root. Type 6 has no screen, and index 17 lies beyond the six
    // banners; both taps must be ignored, so the depth stays the same.
    const auto depth = navigation->viewControllers().size();
    page->didClickBannerPageAtIndex(5); // type 6
    page->didClickBannerPageAtIndex(17);
    kit::testing::settle();
    EXPECT_EQ(navigation->viewControllers().size(), depth);
}

TEST_F(CoursePage, AWidgetOpensItsScreenTitledWithItsDeclaredParameter)
{
    auto page = std::make_shared<LumoCourseViewController>();
    auto navigation = open(page);
    auto cell = std::dynamic_pointer_cast<LumoCourseHeaderWidgetCell>(page->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->buttons().size(), 7u);

    // The handler gets the button and its info together, as the cell passes them. The screen takes
    // its title from the configured name and its parameter from the REQUEST_PARAM attribute.
    page->clickWidgetButton(*cell->buttons()[1], page->widgetInfos()[1]); // style list, parameter "x"
    kit::testing::settle();
    auto style = std::dynamic_pointer_cast<LumoCourseStyleViewController>(navigation->topViewController());
    ASSERT_TRUE(style);
    EXPECT_EQ(style->title(), "课程形式");
    EXPECT_EQ(style->requestParam.str(), "x");
    navigation->popToRootViewController(false);

    // Index 2 is the library widget, because the unknown one before it was dropped. It too
    // declares a parameter, but the empty screen has no place for one, so only the title arrives.
    page->clickWidgetButton(*cell->buttons()[2], page->widgetInfos()[2]); // no screen: the empty one
    kit::testing::settle();
    auto empty = std::dynamic_pointer_cast<LumoEmptyViewController>(navigation->topViewController());
    ASSERT_TRUE(empty) << "a parameter on a screen without one changes nothing";
    EXPECT_EQ(empty->title(), "图书馆");
}

TEST_F(CoursePage, TheTaskRowOpensAllTasks)
{
    auto page = std::make_shared<LumoCourseViewController>();
    auto navigation = open(page);
    // The fixture has a single task, so index 5 is out of range on purpose: the tap opens the
    // whole list whichever task was showing.
    page->didClickToTaskDetailWithInfoIndex(5);
    kit::testing::settle();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->title(), "全部任务");
}

TEST_F(CoursePage, AFailedTaskRequestKeepsTheEmptyRow)
{
    // The failure touches this one request. Courses still answer, so open finishes as usual, and
    // the row must keep its text for no tasks.
    service.on("GET", kTasksPath, Reply::json({{"flag", false}, {"msg", "失败"}}));
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    auto task = std::dynamic_pointer_cast<LumoCourseHeaderTaskCell>(page->tableView()->cellForRow({1, 0}));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->taskDetialLabel()->text(), "暂无待办任务");
}

TEST_F(CoursePage, OfflineCopiesAreWrittenForPageOneAndReadOnlyWithoutNetwork)
{
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    // The copies are written as the answers arrive and are stored under the codes of the
    // configuration, so the test waits until all three can be read.
    ASSERT_TRUE(runUntil([&] {
        return LumoUserOfflineCopy::read("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM")
            && LumoUserOfflineCopy::read("FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT")
            && LumoUserOfflineCopy::read("MODEL_CONFIG_STUDY_COURSE_PAGE");
    }));
    // Loads page 2 to show that it leaves the stored copy alone: the first stored course is still
    // 100, where page 2 would have put 200.
    page->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(runUntil([&] { return page->courseInfos.size() == 12; }));
    kit::testing::settle();
    EXPECT_EQ((*LumoUserOfflineCopy::read("MODEL_CONFIG_STUDY_COURSE_PAGE"))["result"][0]["courseId"], 100)
        << "a further page is not stored";

    // Reachable failures change nothing.
    service.on("GET", kCoursesPath, Reply::json({{"flag", false}, {"msg", "失败"}}));
    // While the network is reachable a failed refresh neither clears the list nor falls back to
    // the copy, so all 12 courses stay.
    page->pullToRefresh();
    kit::testing::settle();
    EXPECT_EQ(page->courseInfos.size(), 12u);

    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    // Emptied by hand, so that finding themes and banners afterwards proves they were filled
    // again.
    page->themeInfos.clear();
    page->activityInfos.clear();
    page->pullToRefresh();
    // The service still answers the courses with a failure, so going from 12 to 6 with 100 in
    // front can only come from the stored page 1.
    ASSERT_TRUE(runUntil([&] { return page->courseInfos.size() == 6 && !page->themeInfos.empty(); }));
    EXPECT_EQ(page->courseInfos.front()->courseId.integerValue(), 100);
    EXPECT_EQ(page->themeInfos.size(), 7u);
    EXPECT_EQ(page->activityInfos.size(), 2u);
}

TEST_F(CoursePage, AnotherUsersCopiesAreNotShown)
{
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    ASSERT_TRUE(runUntil([&] { return LumoUserOfflineCopy::read("MODEL_CONFIG_STUDY_COURSE_PAGE").has_value(); }));
    // The user changes after the copies were written, and the network goes only then. The new page
    // thus finds copies on the device, but they belong to user 42.
    LoginResultInfo::sharedLoginResult()->userId = 43;
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    auto other = std::make_shared<LumoCourseViewController>();
    // Uses present and not open, because open would wait for courses that must never come.
    present(other);
    kit::testing::settle();
    EXPECT_TRUE(other->courseInfos.empty());
    EXPECT_TRUE(other->themeInfos.empty());
    EXPECT_FALSE(other->bannerView());
    EXPECT_FALSE(other->activityIndicatorView()->isAnimating()) << "the loading ends";
}

TEST_F(CoursePage, TheLoginAwardBoardShowsOnlyWithAnActivity)
{
    {
        // The scope ends the first page's handle before the second begins. The fixture's null
        // award is asked for once and brings no board.
        auto page = std::make_shared<LumoCourseViewController>();
        open(page);
        EXPECT_EQ(service.count(kAwardPath), 1u);
        EXPECT_FALSE(kit::testing::findOf<LumoLotteryView>());
    }
    service.on("GET", kAwardPath,
        Reply::json({{"flag", true}, {"result", {{"activityId", 77}, {"activityName", "登录抽奖"}}}}));
    auto page = std::make_shared<LumoCourseViewController>();
    // The board depends on the award answer, which open doesn't wait for by name, hence the
    // separate wait.
    open(page);
    EXPECT_TRUE(runUntil([] { return kit::testing::findOf<LumoLotteryView>() != nullptr; }));
}

TEST_F(CoursePage, ANewlyReadCourseReloadsTheTable)
{
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    // Changes the data behind the table's back. Without a reload the table would still report six
    // rows, so five proves that the notification caused one, and that it ran before post returned.
    page->courseInfos.pop_back();
    foundation::NotificationCenter::defaultCenter().post(NotificationSendReaded);
    EXPECT_EQ(page->tableView()->numberOfRows(3), 5);
}

TEST_F(CoursePage, NoConfirmDialogThroughLoadingRefreshingAndTheAwardBoard)
{
    service.on("GET", kAwardPath,
        Reply::json({{"flag", true}, {"result", {{"activityId", 77}, {"activityName", "登录抽奖"}}}}));
    auto page = std::make_shared<LumoCourseViewController>();
    open(page);
    ASSERT_TRUE(runUntil([] { return kit::testing::findOf<LumoLotteryView>() != nullptr; }));
    // Goes once through growing and shrinking: loading more brings 12 courses, and the plain
    // reload starts again from page 1 and replaces them with 6.
    page->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(runUntil([&] { return page->courseInfos.size() == 12; }));
    page->reloadTableViewDataSourceIsLoadMore(false);
    ASSERT_TRUE(runUntil([&] { return page->courseInfos.size() == 6; }));
    kit::testing::settle();
    // Looks at the page's own member and at the views on screen, so a dialog is noticed whichever
    // way it was put up.
    EXPECT_FALSE(page->tipsView);
    EXPECT_FALSE(kit::testing::findOf<LumoCirlesDeleteView>());
}

// The course page at two screen sizes, for a look by eye; written to $LUMO_COURSE_PNG_DIR when set.
TEST_F(CoursePage, ThePictures)
{
    const char* folder = std::getenv("LUMO_COURSE_PNG_DIR");
    // Without the variable the pictures go to the test's home folder, so the drawing is exercised
    // in either case.
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    for (const kit::Size size : {kit::Size{375, 667}, kit::Size{320, 568}}) {
        auto page = std::make_shared<LumoCourseViewController>();
        open(page, size);
        // A picture taken right after the courses could lack the banner or the themes, so both are
        // awaited first.
        ASSERT_TRUE(runUntil([&] { return page->bannerView() && !page->themeInfos.empty(); }));
        kit::testing::settle();
        // The size becomes part of the name, as in course-page-375x667.png, so the second picture
        // doesn't overwrite the first.
        const std::string name = "course-page-" + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
        ASSERT_TRUE(kit::testing::snapshot(out / (name + ".png")));
    }
}

} // namespace
