// A theme's details page against the fake learning service: what it asks for, the stages and
// their folds, the header with and without a teacher, read courses, the screens it opens, the
// navigation bar, and what failed answers leave.
#include "tests/themes/ThemesTest.h"

#include "themes/LumoThemeDetailsCell.h"
#include "themes/LumoThemeDetailsViewController.h"

#include "foundations/course/lists/LumoThemeCourseCell.h"
#include "foundations/course/records/LumoCourseNotifications.h"

#include "app/common/LumoScreenMakers.h"
#include "ui/lists/LumoSectionHeaderView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/time/Date.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using namespace themestest;
namespace driver = kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same path registers the answer, is waited on and is looked up in the request log, so one
// spelling has to serve all three.
constexpr const char* kDetailsPath = "newTopical/getTopicCourseLs";

// The tests open a page through openDetails, then read the table and header of the returned
// screen. Folds are changed by taps on the stage headers, and rowsPerSection turns the result into
// a list that one line can compare. The fixture keeps the navigation controller, since openDetails
// returns only the screen and some tests look at what lies on top of the stack.
class ThemeDetailsTest : public ThemesTest {
protected:
    // The answer is registered before the screen is made and presented, so that the page's own
    // first request already finds it. The theme id is 77 on every call, which is the value the
    // request tests look for. Each call replaces the navigation controller of the one before, so a
    // loop may open a new page in each round.
    std::shared_ptr<LumoThemeDetailsViewController> openDetails(const Json& answer, unsigned long long type = 1)
    {
        service.on("GET", kDetailsPath, Reply::json(answer));
        auto screen = LumoThemeDetailsViewController::initWithInterfaceType(type, foundation::Number(77));
        navigation = present(screen);
        waitForPage(*screen, kDetailsPath);
        return screen;
    }

    // Gives one number per stage, in order. A folded stage stays a section and counts 0 rows, so
    // (2, 0, 0) means three stages with only the first open.
    static std::vector<long> rowsPerSection(LumoThemeDetailsViewController& screen)
    {
        std::vector<long> rows;
        auto& table = *screen.tableView();
        for (long section = 0; section < table.numberOfSections(); ++section)
            rows.push_back(table.numberOfRows(section));
        return rows;
    }

    // Taps the header of a stage where it shows.
    static void tapStageHeader(LumoThemeDetailsViewController& screen, long section)
    {
        // An ASSERT that fails in this helper leaves the helper only, not the calling test; the
        // row counts checked after the tap are what then stop or fail the test.
        auto& table = *screen.tableView();
        // The rectangle is taken before the scroll and is in the table's content coordinates.
        // Scrolling to its minY brings the header to the top edge, so the tap falls on something
        // that shows even when open stages above had pushed it off the screen.
        const kit::Rect header = table.rectForHeader(section);
        table.setContentOffset({0, header.minY()});
        driver::settle();
        ASSERT_TRUE(driver::tap(table, {header.midX(), header.minY() + 10}));
        driver::settle();
    }

    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(ThemeDetailsTest, AsksForTheThemeWithThePersonGroupWhenStored)
{
    // The round without a group has to come first: storePersonGroup is not undone inside the loop,
    // so the other order would leave the group stored for both.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        // With the log emptied, the last request on the path can only be one from this round.
        service.clearLog();
        if (stored)
            storePersonGroup();
        openDetails(detailsAnswer(Json::array({stage(1, 1, 100)})));
        const auto request = service.last(kDetailsPath);
        EXPECT_EQ(request.param("topicalId"), "77");
        // A key that was not sent reads as empty text, the same as a key sent without a value. The
        // search in the raw query on the next line tells the two apart.
        EXPECT_EQ(request.param("personGrpId"), stored ? "8" : "");
        EXPECT_EQ(request.query.find("personGrpId") != std::string::npos, stored);
    }
}

TEST_F(ThemeDetailsTest, FirstStageOpensAndAHeaderTapTogglesOnlyItsStage)
{
    // The second argument of stage is its number of courses and the third is the first course id,
    // so stage(2, 3, 200) holds the courses 200, 201 and 202. Only the second stage has a
    // description here.
    auto screen = openDetails(detailsAnswer(Json::array({stage(1, 2, 100), stage(2, 3, 200, "先读"), stage(3, 1, 300)})));
    EXPECT_THAT(rowsPerSection(*screen), ElementsAre(2, 0, 0));

    // Opening the second stage must leave the first one open: the folds do not depend on each
    // other, and several stages may be open at once.
    tapStageHeader(*screen, 1);
    EXPECT_THAT(rowsPerSection(*screen), ElementsAre(2, 3, 0));
    // An unfolded stage with a description has the taller header.
    EXPECT_GT(screen->tableView()->rectForHeader(1).height(), LumoSectionHeaderView::themeDetailsSectionHeaderViewHeight());
    // The third stage is folded and has no description, so it keeps the plain height that the
    // second one has just outgrown.
    EXPECT_EQ(screen->tableView()->rectForHeader(2).height(), LumoSectionHeaderView::themeDetailsSectionHeaderViewHeight());

    tapStageHeader(*screen, 0);
    EXPECT_THAT(rowsPerSection(*screen), ElementsAre(0, 3, 0));
    // A second tap on the same header folds the stage again. No stage is forced to stay open, so a
    // page with every stage folded is a valid state.
    tapStageHeader(*screen, 1);
    EXPECT_THAT(rowsPerSection(*screen), ElementsAre(0, 0, 0));
}

TEST_F(ThemeDetailsTest, FootersSeparateStagesButNotTheLast)
{
    // The second stage has no courses but is still a section, and it is the last one. Its footer
    // must be 0 because of its place, while the first stage gets the 10-point gap.
    auto screen = openDetails(detailsAnswer(Json::array({stage(1, 1, 100), stage(2, 0, 200)})));
    auto& table = *screen->tableView();
    EXPECT_EQ(table.rectForFooter(0).height(), 10);
    EXPECT_EQ(table.rectForFooter(1).height(), 0);
    EXPECT_EQ(table.rectForRow({0, 0}).height(), LumoThemeCourseCell::kHeight);
}

TEST_F(ThemeDetailsTest, AReadCourseGreysItsRowAndKeepsTheFolds)
{
    auto screen = openDetails(detailsAnswer(Json::array({stage(1, 1, 100), stage(2, 2, 200)})));
    // The two taps turn the folds round from the opening state (1, 0) to (0, 2). A reload that
    // fell back to the first stage open would then show up as (1, 0).
    tapStageHeader(*screen, 1);
    tapStageHeader(*screen, 0);
    ASSERT_THAT(rowsPerSection(*screen), ElementsAre(0, 2));

    // Nothing else in this test touches the read state of course 201 before its row is expected in
    // another colour, so this call has to come before the notification is posted.
    ASSERT_TRUE(LumoCourseReadState::isReadedStateCourseId(201));
    // The notification carries no course id. Which row changes has to come from the read state,
    // and the page must refresh without building its folds anew.
    foundation::NotificationCenter::defaultCenter().post(NotificationSendReaded);
    driver::settle();
    EXPECT_THAT(rowsPerSection(*screen), ElementsAre(0, 2));
    // Paths are section then row. The second stage starts at course 200, so row 1 is course 201,
    // the read one, and row 0 is course 200, which serves as the unread row to compare with.
    auto read = std::dynamic_pointer_cast<LumoThemeCourseCell>(screen->tableView()->cellForRow({1, 1}));
    auto unread = std::dynamic_pointer_cast<LumoThemeCourseCell>(screen->tableView()->cellForRow({1, 0}));
    ASSERT_TRUE(read && unread);
    EXPECT_EQ(read->titleLabel()->text(), "课程201");
    // The two colours are compared with each other and not with fixed values, so a change of the
    // theme's colours does not break the test.
    EXPECT_NE(read->titleLabel()->textColor(), unread->titleLabel()->textColor());
}

TEST_F(ThemeDetailsTest, TeacherRowOnlyForAColumnWithATeacher)
{
    // The header cell is built straight from the answer's result, with no page or request. The
    // interface type given to it is 1 in every case, so what decides is the type inside the
    // answer, 2 for a column and 1 for a topical, together with the teacher id.
    struct Case {
        const char* name;
        long long type;
        // Kept as Json because the cases need a number, a text and null. Null is a mark for this
        // test: it means that the key is to be removed from the answer.
        Json teacherId;
        bool shows;
    };
    const Case cases[] = {
        {"column with teacher", 2, 5, true},
        {"column with teacher id as text", 2, "6", true},
        {"topical with teacher", 1, 5, false},
        {"column without teacher", 2, 0, false},
        {"column, teacher absent", 2, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = detailsAnswer(Json::array(), c.type, c.teacherId);
        // Removing the key makes the absent case differ from the case with id 0, where the key is
        // there but names no teacher. Both must end without a teacher row.
        if (c.teacherId.is_null())
            answer["result"].erase("teacherId");
        auto cell = LumoThemeDetailsCell::initWithInterfaceType(1, LumoThemeDetailsInfo::initWithDictionary(answer["result"]));
        EXPECT_EQ(cell->teacherHeadButton() != nullptr, c.shows);
        // The rest of the height is measured from here. With a teacher the cell ends 8 + 30 + 8 +
        // 10 = 56 points below the description, without one 15 + 10 = 25 points below it.
        const double descBottom = cell->descLabel()->frame().maxY();
        // The content ends under the head or under the description, then the 10-point gap.
        EXPECT_DOUBLE_EQ(cell->frame().height(), descBottom + (c.shows ? 8 + 30 + 8 : 15) + 10);
        if (c.shows) {
            // The teacher row is laid out from the right edge. On a screen 375 points wide the
            // name ends at 360, and the head ends 5 points before the name begins, so a longer
            // name moves the head to the left.
            const double width = kit::Screen::main().size().width;
            EXPECT_DOUBLE_EQ(cell->teacherNameLabel()->frame().maxX(), width - 15);
            EXPECT_DOUBLE_EQ(cell->teacherHeadView()->frame().maxX(), cell->teacherNameLabel()->frame().minX() - 5);
        }
    }
}

TEST_F(ThemeDetailsTest, TheTeacherHeadOpensTheTeacherPageByName)
{
    Json asked;
    auto teacherPage = std::make_shared<kit::ViewController>();
    // The replaced maker notes the arguments it gets and returns a plain page, so the test sees
    // what was asked for without building the real teacher page. The maker holds references to
    // both locals, so they have to live until the tap has been handled.
    replaceScreenMaker(LumoThemeDetailsViewController::kTeacherDetailsClassName, [&](const Json& arguments) {
        asked = arguments;
        return teacherPage;
    });
    // The 2 inside the answer makes the theme a column and 5 is its teacher; without both there is
    // no head to tap. The last 2 is the page's own interface type.
    auto screen = openDetails(detailsAnswer(Json::array({stage(1, 1, 100)}), 2, 5), 2);
    ASSERT_TRUE(screen->headerCell() && screen->headerCell()->teacherHeadButton());
    ASSERT_TRUE(driver::tap(*screen->headerCell()->teacherHeadButton()));
    advance(1);
    // The whole argument object is compared, so an extra key fails the test, and so does an id
    // passed on as the text "5".
    EXPECT_EQ(asked, Json({{"teacherId", 5}}));
    EXPECT_EQ(navigation->topViewController(), teacherPage);
}

TEST_F(ThemeDetailsTest, WithoutResultThePlaceholderHeaderAndNoStages)
{
    // This answer reports success but has no result. The page then still makes a header, with an
    // empty name, while after a failed request it makes none; FailedAnswersEndTheLoadQuietly
    // checks that other half.
    auto screen = openDetails({{"flag", true}, {"msg", ""}});
    ASSERT_TRUE(screen->headerCell());
    EXPECT_EQ(screen->headerCell()->nameLabel()->text(), "");
    EXPECT_FALSE(screen->headerCell()->teacherHeadButton());
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->headerCell());
}

TEST_F(ThemeDetailsTest, ARowOpensTheCourseDetailsWithTag3)
{
    Json asked;
    auto coursePage = std::make_shared<kit::ViewController>();
    replaceScreenMaker("LumoCourseDetailsViewController", [&](const Json& arguments) {
        asked = arguments;
        return coursePage;
    });
    auto screen = openDetails(detailsAnswer(Json::array({stage(1, 2, 100)})));
    // Row 1 of a stage that starts at course 100 is course 101. The second row is used so that a
    // page which always opened the first course would fail.
    auto cell = screen->tableView()->cellForRow({0, 1});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver::tap(*cell));
    advance(1);
    EXPECT_EQ(asked, Json({{"courseId", 101}, {"lumoExamBackTypeTag", 3}}));
    EXPECT_EQ(navigation->topViewController(), coursePage);
}

TEST_F(ThemeDetailsTest, TheBarIsHiddenWhileShownAndBackAfter)
{
    // openDetails would make the details page the bottom of its stack. Here a plain page has to
    // lie beneath it, otherwise there is nothing to go back to and no bar state to restore.
    auto root = std::make_shared<kit::ViewController>();
    navigation = present(root);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    service.on("GET", kDetailsPath, Reply::json(detailsAnswer(Json::array({stage(1, 1, 100)}))));
    auto screen = LumoThemeDetailsViewController::initWithInterfaceType(0, foundation::Number(77));
    navigation->pushViewController(screen, true);
    waitForPage(*screen, kDetailsPath);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(screen->title(), "主题详情");
    // With the navigation bar hidden, the page's own button is the way back, so the tap goes to
    // that button.
    ASSERT_TRUE(driver::tap(*screen->backButton()));
    advance(1);
    driver::settle();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

// Whether an opaque view that shows lies between the table and the back button and covers the
// button: what the button is then drawn on instead of the rows.
bool backButtonSitsOnABar(LumoThemeDetailsViewController& screen)
{
    // Subviews are drawn in their order, the later ones on top. A view that is to lie over the
    // rows but under the button must therefore stand between the two in this list.
    const auto& subviews = screen.view()->subviews();
    const auto table = std::find(subviews.begin(), subviews.end(), screen.tableView());
    const auto button = std::find(subviews.begin(), subviews.end(), screen.backButton());
    // Besides giving the answer for a button drawn under the table, this keeps the range searched
    // below valid: it runs from just after the table up to the button.
    if (table == subviews.end() || button == subviews.end() || button < table)
        return false;
    const kit::Rect buttonFrame = screen.backButton()->frame();
    return std::any_of(table + 1, button, [&buttonFrame](const std::shared_ptr<kit::View>& view) {
        const kit::Rect frame = view->frame();
        // All the frames belong to children of the same view and can be compared directly. The
        // view has to contain the whole button: one from x 0 to 30 does not count for a button
        // from 10 to 40. An alpha of 0.99 already passes as opaque.
        return !view->isHidden() && view->alpha() >= 0.99 && frame.minX() <= buttonFrame.minX()
            && frame.minY() <= buttonFrame.minY() && frame.maxX() >= buttonFrame.maxX() && frame.maxY() >= buttonFrame.maxY();
    });
}

// How opaque the back button's round backing is drawn.
double backDiscAlpha(LumoThemeDetailsViewController& screen)
{
    // Having no image counts as alpha 0, so a removed image and a fully clear one both read as no
    // disc. One corner pixel is taken for the whole, which fits only an image filled evenly to its
    // corners.
    const graphics::Image disc = screen.backButton()->currentBackgroundImage();
    return disc.isNull() ? 0 : disc.pixelAt(0, 0).alpha;
}

TEST_F(ThemeDetailsTest, ScrolledPastThePictureTheBackButtonSitsOnABarNotOnTheRows)
{
    // The first stage opens by itself and its eight rows give the table enough length to scroll;
    // the second stage stays folded.
    auto screen = openDetails(detailsAnswer(Json::array({stage(1, 8, 100), stage(2, 3, 200)})));
    auto& table = *screen->tableView();
    // The scroll distance below is derived from the width, so it grows with the screen: 375 points
    // give 187.5 + 200 = 387.5.
    const double width = kit::Screen::main().size().width;
    // Over the picture the button floats on it as a dark disc, as the page's design has it.
    EXPECT_FALSE(backButtonSitsOnABar(*screen));
    EXPECT_NEAR(backDiscAlpha(*screen), 0.5, 0.01);
    // Once the rows pass under it, a bar of the theme's colour lies under the button and the
    // status strip, so the button is not drawn over a course's picture nor a title cut by the
    // strip; on that bar it is a plain back arrow, without the disc meant for the picture.
    table.setContentOffset({0, width / 2 + 200});
    driver::settle();
    EXPECT_TRUE(backButtonSitsOnABar(*screen));
    EXPECT_NEAR(backDiscAlpha(*screen), 0, 0.01);
    // Going back to the top checks that the look follows the scroll position both ways and does
    // not stay as the first scroll left it.
    table.setContentOffset({0, 0});
    driver::settle();
    EXPECT_FALSE(backButtonSitsOnABar(*screen));
    EXPECT_NEAR(backDiscAlpha(*screen), 0.5, 0.01);
}

TEST_F(ThemeDetailsTest, FailedAnswersEndTheLoadQuietly)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        service.clearLog();
        // The failure is arranged before the page exists, because presenting the page sends the
        // request. The page is built here by hand, since openDetails would register a good answer.
        failure.arrange(service, kDetailsPath);
        auto screen = LumoThemeDetailsViewController::initWithInterfaceType(1, foundation::Number(77));
        navigation = present(screen);
        // Without a network there may be no request at the service to wait for, so that round goes
        // straight to the end of the load.
        if (std::string(failure.name) != "no network") {
            ASSERT_TRUE(service.waitForRequests(kDetailsPath, 1, 10));
        }
        EXPECT_TRUE(loadingEnds(*screen));
        // Time passes before the checks, so that a header, a stage or a message that came late
        // would be seen too.
        advance(3);
        driver::settle();
        EXPECT_FALSE(screen->headerCell());
        EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
        // Only the network core's own message, if any.
        for (const auto& text : messages())
            EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("无更多内容")));
        EXPECT_TRUE(screen->backButton()->isEnabled());
        // The timeout and the reachability source are shared by all pages. They are put back at
        // the end of the round so that one failure's settings do not reach the next.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        advance(5);
    }
}

TEST_F(ThemeDetailsTest, APageOfStagesRendersToPng)
{
    auto screen = openDetails(detailsAnswer(Json::array({stage(1, 3, 100, "先读这几门"), stage(2, 2, 200, "再练")}), 2, 5), 2);
    tapStageHeader(*screen, 1);
    // Tapping the stage header left the table scrolled to that stage. The picture has to start at
    // the top to hold the theme's header as well.
    screen->tableView()->setContentOffset({0, 0});
    driver::settle();
    const auto path = home() / "theme-details.png";
    ASSERT_TRUE(driver::snapshot(path));
    // The file is read back, so a snapshot that was written but cannot be decoded fails. The
    // pixels are not compared; the text is checked through the screen dump.
    const auto image = graphics::Image::fromFile(path);
    EXPECT_FALSE(image.isNull());
    EXPECT_THAT(driver::dumpScreen(), ::testing::HasSubstr("沟通技巧"));
}

} // namespace

namespace {

TEST_F(ThemeDetailsTest, AVisitIsCountedOnlyForAPageOpenedFromAList)
{
    constexpr const char* kRecordPath = "studyCommon/recordClick";
    service.on("GET", kRecordPath, Reply::json(Json{{"flag", true}, {"result", nullptr}}));
    const auto drain = [] { driver::settle(); };
    struct Case {
        unsigned long long interfaceType;
        bool sends;
    };
    // Type 0 is the one that must not report a visit. Types 1 and 4 must, and each has to appear
    // unchanged as objType.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{4, true}}) {
        SCOPED_TRACE(c.interfaceType);
        service.clearLog();
        auto screen = openDetails(detailsAnswer(Json::array({stage(1, 2, 100)})), c.interfaceType);
        drain();
        EXPECT_EQ(service.count(kRecordPath), 0u) << "opening the page counts nothing";

        // The time is read just before the call and compared exactly with clickTime, so the test
        // relies on the clock not moving between these two lines.
        const std::string stamp = std::to_string(foundation::Date::now().milliseconds());
        screen->recordClick();
        if (!c.sends) {
            // Pending work is run before counting, otherwise a request still waiting to be sent
            // would pass as none.
            drain();
            EXPECT_EQ(service.count(kRecordPath), 0u);
            continue;
        }
        ASSERT_TRUE(service.waitForRequests(kRecordPath, 1, 5));
        const auto request = service.last(kRecordPath);
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.param("objType"), std::to_string(c.interfaceType));
        EXPECT_EQ(request.param("objId"), "77");
        EXPECT_EQ(request.param("clickTime"), stamp);
        // The answer is not read: the page stays as it was.
        drain();
        EXPECT_THAT(rowsPerSection(*screen), ElementsAre(2));
        EXPECT_EQ(navigation->viewControllers().back(), screen);
    }
}

} // namespace
