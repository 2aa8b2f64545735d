// A famous teacher's detail page and the column moderator's page against the fake service: their
// pages, the header and the strip, the introduction, course and column pages with their count
// headers, failed answers, and the ways other screens open them.
#include "tests/foundations/comment/CommentScreenTest.h"
#include "tests/themes/ThemesTest.h"

#include "foundations/themes/LumoFamousTeacherMessageVC.h"
#include "foundations/themes/LumoFamousTeacherSectionHeaderView.h"
#include "themes/LumoColumnTeacherDetailsViewController.h"
#include "themes/LumoFamousTeacherColumnViewController.h"
#include "themes/LumoFamousTeacherCourseViewController.h"
#include "themes/LumoFamousTeacherDetailsViewController.h"
#include "themes/LumoFamousTeacherIntroViewController.h"
#include "themes/LumoThemeDetailsViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/common/LumoShellHooks.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/RefreshControl.h"
#include "platform/kit/lists/TableView.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace driver = kit::testing;

// The service is keyed by these paths: a test sets the answer for one with service.on and later
// reads the requests it received through count and last.
constexpr const char* kDetailPath = "teacher/detail";
constexpr const char* kCoursesPath = "teacher/course/list";
constexpr const char* kColumnsPath = "teacher/topical/list";
constexpr const char* kMessagesPath = "teacher/message/list";

// The label holds the tags separated by commas, so the default gives two of them. Tests pass an
// empty label for a teacher without tags, or a long one to make the tags wrap.
Json teacherJson(const std::string& label = "沟通,领导力")
{
    // The id 5 comes back as the teacherId parameter that the tests expect in the requests.
    return {{"id", 5}, {"name", "张老师"}, {"label", label}, {"userhead", ""}, {"description", "二十年教学经验"}};
}

// Builds one page of courses numbered from first. The size is the total the service claims, not
// the number of rows in the answer: coursePage(1, 10, 12) carries courses 1 to 10 and says there
// are 12.
Json coursePage(int first, int count, int size)
{
    Json rows = Json::array();
    for (int i = first; i < first + count; ++i)
        rows.push_back(themestest::course(i));
    return {{"flag", true}, {"result", rows}, {"size", size}};
}

// Fixture shared by the page tests and the tests of single lists. SetUp gives the four paths a
// successful answer, and a test that needs another one calls service.on again for that path before
// the request goes out.
class TeacherDetailsTest : public commenttest::CommentScreenTest {
protected:
    void SetUp() override
    {
        CommentScreenTest::SetUp();
        LumoShellHooks::removeSessionEndHooks();
        service.on("GET", kDetailPath, Reply::json({{"flag", true}, {"result", teacherJson()}}));
        // Ten rows out of twelve, so the rows loaded and the total differ. The count header tests
        // depend on that difference, and the load-more test on there being a second page to ask
        // for.
        service.on("GET", kCoursesPath, Reply::json(coursePage(1, 10, 12)));
        service.on("GET", kColumnsPath, Reply::json(themestest::topicalsPage(1, 3, 3)));
        service.on("GET", kMessagesPath, Reply::json({{"flag", true}, {"result", Json::array()}, {"size", 0}}));
    }
    void TearDown() override
    {
        // The timeout and the reachability source belong to shared objects that outlive the test,
        // and failure cases can change them. They are put back here so that the next test starts
        // with the usual network behaviour, even after an early return from a failed assertion.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        LumoShellHooks::removeSessionEndHooks();
        CommentScreenTest::TearDown();
    }

    // Shows the page and runs until every page of it has answered once.
    template <class Page>
    std::shared_ptr<Page> openPage(std::shared_ptr<Page> page, kit::Size size = {375, 667})
    {
        // The navigation controller is kept in the fixture, so the page stays shown after this
        // helper returns and until the test resets the member.
        navigation = present(page, size);
        // Only the two paths that both kinds of page ask for are waited on. Tests that depend on
        // the detail or column requests wait for those themselves.
        for (const char* path : {kCoursesPath, kMessagesPath})
            EXPECT_TRUE(service.waitForRequests(path)) << path;
        driver::settle();
        return page;
    }

    // Collects the header views found in the page's view tree, so a header left behind by a
    // replacement would show up as a second entry. The raw pointers are valid only while the page
    // keeps its views.
    static std::vector<LumoFamousTeacherDetailsHeaderView*> headers(LumoFamousTeacherDetailsViewController& page)
    {
        return driver::findAllOf<LumoFamousTeacherDetailsHeaderView>(page.view().get(), false);
    }

    // Returns null both when the index is past the last page and when the page there is of another
    // type.
    template <class Page>
    static std::shared_ptr<Page> pageOf(LumoFamousTeacherDetailsViewController& details, std::size_t index)
    {
        return index < details.viewControllers().size()
            ? std::dynamic_pointer_cast<Page>(details.viewControllers()[index])
            : nullptr;
    }

    // A list shown alone, its first page answered.
    template <class List>
    std::shared_ptr<List> openList(std::shared_ptr<List> list, const char* path)
    {
        navigation = present(list);
        EXPECT_TRUE(service.waitForRequests(path));
        // The request arriving does not mean its answer has been handled, so the wait goes on
        // until the list's activity indicator stops. Only then do callers read rows and headers.
        EXPECT_TRUE(runUntil([&] { return !list->activityIndicatorView()->isAnimating(); }));
        driver::settle();
        return list;
    }

    // Owns the stack being shown. Tests that loop over cases reset it and settle at the end of
    // each round, so that one case's screens are gone before the next are presented.
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// Runs both kinds of page through the same checks, with the pages, titles and request counts that
// differ given in the table.
TEST_F(TeacherDetailsTest, ThreePagesForATeacherFourForAModerator)
{
    struct Case {
        const char* name;
        bool moderator;
        std::vector<std::string> titles;
        std::vector<std::string> classes;
        // A teacher's page is handed the full info and the count is 1; a moderator's page starts
        // from the id alone and the count is 2.
        std::size_t detailRequests; // the page's own and the introduction's
        const char* title;
    } cases[] = {
        {"teacher", false, {"基本信息", "课程", "留言"},
            {"LumoFamousTeacherIntroViewController", "LumoFamousTeacherCourseViewController", "LumoFamousTeacherMessageVC"},
            1, "名师详情"},
        {"moderator", true, {"简介", "课程", "专栏", "留言"},
            {"LumoFamousTeacherIntroViewController", "LumoFamousTeacherCourseViewController",
                "LumoFamousTeacherColumnViewController", "LumoFamousTeacherMessageVC"},
            2, "版主详情"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The detail requests are compared with an exact number, so those of the previous case
        // must not be counted.
        service.clearLog();
        // The casts give both branches of the conditional the common base type, so the rest of the
        // loop can treat the two pages alike.
        std::shared_ptr<LumoFamousTeacherDetailsViewController> page = c.moderator
            ? std::static_pointer_cast<LumoFamousTeacherDetailsViewController>(
                  LumoColumnTeacherDetailsViewController::initWithTeacherId(foundation::Number(5)))
            : LumoFamousTeacherDetailsViewController::initWithTeacherInfo(LumoFamousTeacherInfo::initWithDictionary(teacherJson()));
        openPage(page);
        ASSERT_TRUE(runUntil([&] { return service.count(kDetailPath) == c.detailRequests; }));
        driver::settle();
        EXPECT_EQ(page->segmentedItems(), c.titles);
        // The size is asserted before the loop because the loop indexes the page's controllers by
        // the expected list.
        ASSERT_EQ(page->viewControllers().size(), c.classes.size());
        for (std::size_t i = 0; i < c.classes.size(); ++i) {
            auto* object = dynamic_cast<foundation::Object*>(page->viewControllers()[i].get());
            ASSERT_TRUE(object);
            EXPECT_EQ(object->objectClass().name(), c.classes[i]);
        }
        EXPECT_EQ(page->title(), c.title);
        EXPECT_EQ(service.last(kDetailPath).param("teacherId"), "5");
        EXPECT_EQ(service.last(kCoursesPath).param("teacherId"), "5");
        EXPECT_EQ(service.last(kMessagesPath).param("teacherId"), "5");
        EXPECT_EQ(pageOf<LumoFamousTeacherIntroViewController>(*page, 0)->isColumnTeacher, c.moderator);
        EXPECT_EQ(pageOf<LumoFamousTeacherCourseViewController>(*page, 1)->isColumnTeacher, c.moderator);
        // Index 2 is the column page only for a moderator. For a teacher the messages sit there,
        // so these checks run for the moderator alone.
        if (c.moderator) {
            EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());
            EXPECT_TRUE(pageOf<LumoFamousTeacherColumnViewController>(*page, 2)->isColumnTeacher);
            EXPECT_EQ(service.last(kColumnsPath).param("teacherId"), "5");
        }
        // One header, the teacher's: the fetched one took the place of the empty one.
        const auto shown = headers(*page);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], page->headerView().get());
        EXPECT_EQ(shown[0]->nameLabel()->text(), "张老师");
        // The default label has one comma, which makes two tag views.
        EXPECT_EQ(shown[0]->tagView()->subviews().size(), 2u);
        navigation.reset();
        driver::settle();
    }
}

// Checks the header's height against the sizes of its own parts, then that the strip and the
// scroll view follow from it without gaps.
TEST_F(TeacherDetailsTest, HeaderHeightAndTheStripBelowIt)
{
    struct Case {
        const char* name;
        std::string label;
        bool taller;
    } cases[] = {{"no tags", "", false}, {"one line of tags", "沟通,领导力", true},
        {"many tags", "沟通技巧,团队领导力,项目管理实践,演讲与表达,跨部门协作,数据分析,战略思维,客户服务,变革管理,时间管理,绩效辅导", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = LumoFamousTeacherDetailsViewController::initWithTeacherInfo(
            LumoFamousTeacherInfo::initWithDictionary(teacherJson(c.label)));
        openPage(page, {320, 568});
        const auto& header = *page->headerView();
        // Rebuilds the height from the measured tags and name plus fixed spacing. The header is 40
        // higher than this sum but never lower than 151: a sum of 100 would give 140 and is raised
        // to 151, while 130 gives 170.
        const double content = UIViewFrame::height(*header.tagView()) + 80 + UIViewFrame::height(*header.nameLabel()) + 10;
        EXPECT_DOUBLE_EQ(header.frame().height(), std::max(151.0, content + 40));
        // Makes sure that the cases really fall on both sides of the minimum. Without it, the
        // formula above could hold with every header at 151.
        EXPECT_EQ(header.frame().height() > 151, c.taller);
        const auto& strip = *page->segmentedControl();
        // The strip starts where the header ends and is 44 high, so under a header of 151 it runs
        // from 151 to 195, and the scroll view has to begin at 195.
        EXPECT_EQ(strip.frame(), kit::Rect(0, header.frame().height(), 320, 44));
        // The border type is a bit mask, so the whole combination is compared; a left border added
        // by mistake would fail here too.
        EXPECT_EQ(strip.borderType(), unsigned(kit::IndicatorSegmentedControl::BorderTop
                                          | kit::IndicatorSegmentedControl::BorderBottom
                                          | kit::IndicatorSegmentedControl::BorderRight));
        EXPECT_EQ(strip.borderColor(), graphics::Color::rgb(229, 229, 229));
        EXPECT_EQ(strip.selectionStyle(), kit::IndicatorSegmentedControl::SelectionStyle::Box);
        EXPECT_EQ(strip.titleTextAttributes(kit::ControlStates::Normal).color, graphics::Color::rgb(102, 102, 102));
        EXPECT_DOUBLE_EQ(page->scrollView()->frame().minY(), strip.frame().maxY());
        EXPECT_THAT(driver::dump(strip), HasSubstr("border top,bottom,right 0.5"));
        navigation.reset();
        driver::settle();
    }
}

TEST_F(TeacherDetailsTest, TagsWrapIntoLinesCentredUnderTheAvatar)
{
    // This header is built outside a page, so the screen size is set before it is created. The
    // centre of 160 expected at the end is half of this width.
    kit::Screen::main().setSize({320, 568});
    // A null info is accepted and gives the header shown before any teacher is known: the minimum
    // height and a tag view without size.
    auto header = LumoFamousTeacherDetailsHeaderView::initWithFamousTeacherInfo(nullptr);
    EXPECT_EQ(header->frame().height(), 151) << "the empty header";
    EXPECT_EQ(header->tagView()->frame().size, kit::Size(0, 0));

    std::vector<foundation::Text> names;
    for (const char* name : {"沟通技巧", "团队领导力", "项目管理实践", "演讲与表达", "跨部门协作"})
        names.emplace_back(name);
    auto block = header->tagViewWithTagNames(names);
    std::vector<double> rowTops;
    double firstLineRight = 0;
    // Reads the lines back from the tag positions. A new line is counted when the top differs from
    // the last one recorded, which relies on the subviews being in reading order. The last tag
    // with top 0 leaves its right edge as the end of the first line.
    for (const auto& pill : block->subviews()) {
        if (pill->frame().minY() == 0)
            firstLineRight = pill->frame().maxX();
        if (rowTops.empty() || rowTops.back() != pill->frame().minY())
            rowTops.push_back(pill->frame().minY());
    }
    ASSERT_EQ(rowTops.size(), 2u) << "two lines";
    // The block takes its width from the first line, not from the widest one, and its height ends
    // at the bottom of the last tag with no margin below.
    EXPECT_DOUBLE_EQ(block->frame().width(), firstLineRight) << "as wide as the first line";
    EXPECT_DOUBLE_EQ(block->frame().height(), block->subviews().back()->frame().maxY());

    auto single = header->tagViewWithTagNames({foundation::Text("沟通"), foundation::Text("领导力")});
    ASSERT_EQ(single->subviews().size(), 2u);
    // The block ends at the right edge of the second tag, so the gap of 10 stands between tags and
    // is not added after the last.
    EXPECT_DOUBLE_EQ(single->frame().width(), single->subviews()[1]->frame().maxX());
    EXPECT_DOUBLE_EQ(single->subviews()[1]->frame().minX(), single->subviews()[0]->frame().maxX() + 10);

    auto pill = LumoFamousTeacherDetailsHeaderView::tagLabelWithName("沟通");
    const auto measured = UILabelResize::measuredSize("沟通", 320, graphics::Font::system(12));
    // The tag adds 6 to the height of its text, and a radius of half the result makes its ends
    // round: a text 14 high would give a tag of 20 with a radius of 10.
    EXPECT_DOUBLE_EQ(pill->frame().height(), measured.height + 6);
    EXPECT_DOUBLE_EQ(pill->layer().cornerRadius(), pill->frame().height() / 2);

    auto full = LumoFamousTeacherDetailsHeaderView::initWithFamousTeacherInfo(
        LumoFamousTeacherInfo::initWithDictionary(teacherJson("沟通技巧,团队领导力,项目管理实践,演讲与表达,跨部门协作")));
    const auto& tags = *full->tagView();
    EXPECT_DOUBLE_EQ(tags.frame().midX(), 160) << "centred under the avatar";
    EXPECT_DOUBLE_EQ(full->headImageView()->frame().midX(), 160);
}

// Shows the introduction by itself, with only the id and the moderator flag set, so its text has
// to come from its own detail request.
TEST_F(TeacherDetailsTest, IntroductionRowAndItsHeader)
{
    for (const bool moderator : {false, true}) {
        SCOPED_TRACE(moderator ? "moderator" : "teacher");
        auto intro = std::make_shared<LumoFamousTeacherIntroViewController>();
        intro->teacherId = foundation::Number(5);
        intro->isColumnTeacher = moderator;
        openList(intro, kDetailPath);
        // The row is asked for only once the table reports it, since there is no cell to check
        // before the detail has been applied.
        ASSERT_TRUE(runUntil([&] { return intro->tableView()->numberOfRows(0) == 1; }));
        auto cell = std::dynamic_pointer_cast<LumoFamousTeacherIntroCell>(intro->cellForRow(*intro->tableView(), {0, 0}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->descLabel()->text(), "二十年教学经验");
        // The cell is 20 higher than its description, and the height reported to the table must be
        // the same, or the row would cut the text or leave a gap. A label of 17 would make a row
        // of 37.
        EXPECT_DOUBLE_EQ(cell->frame().height(), cell->descLabel()->frame().height() + 20);
        EXPECT_DOUBLE_EQ(*intro->heightForRow(*intro->tableView(), {0, 0}), cell->frame().height());
        const auto& header = intro->tableView()->tableHeaderView();
        ASSERT_TRUE(header);
        // A moderator's introduction has only a blank band 20 high across the 375 wide table,
        // while a teacher's carries a heading.
        if (moderator)
            EXPECT_EQ(header->frame().size, kit::Size(375, 20));
        else
            EXPECT_THAT(driver::dump(*header), HasSubstr("名师介绍"));
        navigation.reset();
        driver::settle();
    }
}

// Both lists show their total above the rows. The course list words and builds its header
// differently for a moderator, whereas the column list uses the same one for both.
TEST_F(TeacherDetailsTest, CourseAndColumnCountHeaders)
{
    for (const bool moderator : {false, true}) {
        SCOPED_TRACE(moderator ? "moderator" : "teacher");
        auto courses = std::make_shared<LumoFamousTeacherCourseViewController>();
        courses->teacherId = foundation::Number(5);
        courses->isColumnTeacher = moderator;
        openList(courses, kCoursesPath);
        // Ten rows are loaded while the header below says 12, which shows that the count is taken
        // from the answer's size and not from the rows.
        EXPECT_EQ(courses->courseInfos.size(), 10u);
        const auto& header = courses->tableView()->tableHeaderView();
        ASSERT_TRUE(header);
        if (moderator) {
            auto count = std::dynamic_pointer_cast<LumoFamousTeacherSectionHeaderView>(header);
            ASSERT_TRUE(count);
            EXPECT_EQ(count->label()->text(), "共有12个课程");
        } else {
            EXPECT_THAT(driver::dump(*header), HasSubstr("全部课程(12)"));
        }
        navigation.reset();
        driver::settle();
    }
    for (const bool moderator : {false, true}) {
        auto columns = std::make_shared<LumoFamousTeacherColumnViewController>();
        columns->teacherId = foundation::Number(5);
        columns->isColumnTeacher = moderator;
        openList(columns, kColumnsPath);
        EXPECT_EQ(columns->themeInfos().size(), 3u);
        // The count sits in the table's own header view, so the list base must not supply a header
        // view as well.
        EXPECT_FALSE(columns->headerView()) << "no count bar of the list base";
        auto count = std::dynamic_pointer_cast<LumoFamousTeacherSectionHeaderView>(columns->tableView()->tableHeaderView());
        ASSERT_TRUE(count);
        EXPECT_EQ(count->label()->text(), "共有3个专栏课程");
        const auto query = service.last(kColumnsPath);
        EXPECT_EQ(query.param("page"), "1");
        EXPECT_EQ(query.param("pageSize"), "10");
        navigation.reset();
        driver::settle();
    }
}

// Has a pull-down refresh and a load-more under way together, so that it can be seen which of the
// two indicators a failed second page stops.
TEST_F(TeacherDetailsTest, AFailedSecondCoursePageEndsOnlyTheLoadMore)
{
    auto courses = std::make_shared<LumoFamousTeacherCourseViewController>();
    courses->teacherId = foundation::Number(5);
    openList(courses, kCoursesPath);
    // Forgets the first page's request, which would otherwise satisfy the wait below before page 2
    // had been asked for.
    service.clearLog();
    // The failing answer is set only after the first page has loaded, so ten rows are there to be
    // kept.
    service.on("GET", kCoursesPath, Reply::json({{"flag", false}, {"msg", "忙"}}));
    auto& table = *courses->tableView();
    courses->pullToRefreshControl()->beginRefreshing();
    UIScrollViewLumoPushToRefresh::triggerPushToRefresh(table);
    // Passing true asks for the page after the current one, hence page 2 in the request; false
    // asks for the list afresh.
    courses->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(service.waitForRequests(kCoursesPath));
    EXPECT_EQ(service.last(kCoursesPath).param("page"), "2");
    auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(table);
    ASSERT_TRUE(footer);
    EXPECT_TRUE(runUntil([&] { return !footer->activityIndicatorView()->isAnimating(); }));
    driver::settle();
    EXPECT_TRUE(courses->pullToRefreshControl()->isRefreshing()) << "the pull-down goes on";
    EXPECT_EQ(courses->courseInfos.size(), 10u);
    // The page number does not move on to 2 when that page fails, so it still matches the ten rows
    // that are held.
    EXPECT_EQ(courses->pageNumber(), 1);
}

// Reloads each list under each kind of failure and checks that loading ends while the earlier rows
// and their count remain.
TEST_F(TeacherDetailsTest, FailedAnswersEndLoadingAndKeepTheRows)
{
    // The two lists keep their rows under different names, so each case brings a function to make
    // its list and one to count its rows. The rest of the test works through the common base
    // class.
    struct ListCase {
        const char* path;
        std::function<std::shared_ptr<RefreshTableViewController>()> make;
        std::function<std::size_t(RefreshTableViewController&)> rows;
    } lists[] = {
        {kCoursesPath,
            [] {
                auto list = std::make_shared<LumoFamousTeacherCourseViewController>();
                list->teacherId = foundation::Number(5);
                return std::static_pointer_cast<RefreshTableViewController>(list);
            },
            [](RefreshTableViewController& list) {
                // A cast to a reference throws if the list is of another type, so a wrongly paired
                // case cannot pass unnoticed.
                return dynamic_cast<LumoFamousTeacherCourseViewController&>(list).courseInfos.size();
            }},
        {kColumnsPath,
            [] {
                auto list = std::make_shared<LumoFamousTeacherColumnViewController>();
                list->teacherId = foundation::Number(5);
                return std::static_pointer_cast<RefreshTableViewController>(list);
            },
            [](RefreshTableViewController& list) {
                return dynamic_cast<LumoFamousTeacherColumnViewController&>(list).themeInfos().size();
            }},
    };
    for (const auto& list : lists) {
        for (const auto& failure : themestest::failures()) {
            SCOPED_TRACE(std::string(list.path) + ", " + failure.name);
            // The successful answers are set again in each round, because the previous round
            // arranged a failure and the list has to load its first page normally.
            service.on("GET", kCoursesPath, Reply::json(coursePage(1, 10, 12)));
            service.on("GET", kColumnsPath, Reply::json(themestest::topicalsPage(1, 3, 3)));
            auto screen = openList(list.make(), list.path);
            const std::size_t before = list.rows(*screen);
            // With no rows to begin with, finding the same number after the failure would prove
            // nothing.
            ASSERT_GT(before, 0u);
            // Holds its own reference to the header. The later comparison is by identity, so even
            // an equal new header would fail, and keeping this one alive means its address cannot
            // be reused.
            const auto header = screen->tableView()->tableHeaderView();
            failure.arrange(service, list.path);
            // The opening request is already in the log, so the number is taken before the reload
            // and the wait is for one more.
            const auto asked = service.count(list.path);
            screen->reloadTableViewDataSourceIsLoadMore(false);
            // Without a network no request is expected to reach the service, so there is nothing
            // to wait for in that case.
            if (std::string(failure.name) != "no network")
                EXPECT_TRUE(service.waitForRequests(list.path, asked + 1));
            themestest::failureEnds(failure);
            // The refresh control may be absent, and that counts as not refreshing.
            EXPECT_FALSE(screen->pullToRefreshControl() && screen->pullToRefreshControl()->isRefreshing());
            EXPECT_FALSE(screen->activityIndicatorView()->isAnimating());
            EXPECT_EQ(list.rows(*screen), before) << "rows shown stay";
            EXPECT_EQ(screen->tableView()->tableHeaderView(), header) << "the count stays";
            // Restored within the loop as well as in TearDown, since the next round has to open
            // its list successfully before the test ends.
            LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
            net::Reachability::shared().useProbe();
            navigation.reset();
            driver::settle();
        }
    }
}

TEST_F(TeacherDetailsTest, AModeratorWhoseDetailFailsKeepsTheEmptyHeader)
{
    // Set before the page opens, so that no detail request succeeds and the header never receives
    // a teacher.
    service.on("GET", kDetailPath, Reply::json({{"flag", false}, {"msg", "无此老师"}}));
    auto page = openPage(LumoColumnTeacherDetailsViewController::initWithTeacherId(foundation::Number(5)), {320, 568});
    EXPECT_TRUE(service.waitForRequests(kColumnsPath));
    // Waits for both detail requests of a moderator's page, so that the header is not checked
    // while one could still be open.
    EXPECT_TRUE(service.waitForRequests(kDetailPath, 2));
    driver::settle();
    ASSERT_EQ(headers(*page).size(), 1u);
    // The empty name and the height of 151 are those of a header made without info. The four pages
    // are there all the same, as they need only the id.
    EXPECT_EQ(page->headerView()->nameLabel()->text(), "");
    EXPECT_EQ(page->headerView()->frame().height(), 151);
    EXPECT_EQ(page->viewControllers().size(), 4u);
}

// Covers two ways in: making a screen from its class name with parameters, and tapping the teacher
// in a column's details.
TEST_F(TeacherDetailsTest, OtherScreensOpenThePagesByName)
{
    auto famous = LumoScreenMakers::makeScreen("LumoFamousTeacherDetailsViewController", {{"teacherInfo", teacherJson()}});
    auto details = std::dynamic_pointer_cast<LumoFamousTeacherDetailsViewController>(famous);
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->teacherInfo);
    EXPECT_EQ(details->teacherInfo->name.str(), "张老师");
    // Without the teacher's data no screen is made, and callers get null instead of an empty page.
    EXPECT_FALSE(LumoScreenMakers::makeScreen("LumoFamousTeacherDetailsViewController", Json::object()));
    EXPECT_FALSE(LumoScreenMakers::makeScreen("LumoColumnTeacherDetailsViewController", Json::object()));

    // The teacher head of a column's details opens the moderator's page.
    service.on("GET", "newTopical/getTopicCourseLs", Reply::json(themestest::detailsAnswer(Json::array(), 2, 5)));
    // The answer set just above is made with teacher 5, and that id has to reach the moderator's
    // page opened by the tap; 77 is only the id the details are opened with.
    auto theme = LumoThemeDetailsViewController::initWithInterfaceType(2, foundation::Number(77));
    navigation = present(theme);
    ASSERT_TRUE(service.waitForRequests("newTopical/getTopicCourseLs"));
    // The button is reached through the header cell, so both are waited for; the cell is tested
    // first because it can still be null.
    ASSERT_TRUE(runUntil([&] { return theme->headerCell() && theme->headerCell()->teacherHeadButton(); }));
    driver::settle();
    ASSERT_TRUE(driver::tap(*theme->headerCell()->teacherHeadButton()));
    // Lets time pass after the tap so that the new page is on top of the stack before it is read.
    advance(1);
    driver::settle();
    auto moderator = std::dynamic_pointer_cast<LumoColumnTeacherDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(moderator);
    EXPECT_EQ(moderator->teacherId, foundation::Number(5));
    EXPECT_EQ(moderator->viewControllers().size(), 4u);
}

} // namespace
