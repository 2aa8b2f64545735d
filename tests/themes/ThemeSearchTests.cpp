// The theme search against the fake learning service: the section header by type, the series
// buttons from the series request, the lists a button and a search open, and failed answers.
#include "tests/themes/ThemesTest.h"

#include "themes/LumoThemeSearchCell.h"
#include "themes/LumoThemeSearchResultViewController.h"
#include "themes/LumoThemeSearchTagViewController.h"
#include "themes/LumoThemeSearchViewController.h"

#include "ui/lists/LumoSectionHeaderView.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/text/SearchBar.h"

#include <gmock/gmock.h>

namespace {

using namespace themestest;
namespace driver = kit::testing;

// Drives the theme search screens against a fake service: a reply is registered for a path, a
// screen is shown or acted on, and the test then compares the screen's state with the request the
// service logged. openSearch() does this for the series list, and the tests of failed answers
// arrange their own replies. A reply has to be in place before the step that asks for it. The
// tests that loop over cases clear the log on each pass, because the waits count the requests
// logged so far.
constexpr const char* kSeriesListPath = "newTopical/getSeriesLs";
constexpr const char* kSearchPath = "newTopical/searchTopicalLs";
constexpr const char* kSeriesTopicalsPath = "newTopical/getSeriesTopicalLs";

// Numbers the series from 1 and their ids from 101, so a button's index gives both: index 5 is 系列6
// with id 106. A count of 0 gives an empty array, not a missing key.
Json seriesAnswer(int count)
{
    Json result = Json::array();
    for (int i = 1; i <= count; ++i)
        result.push_back({{"seriesId", 100 + i}, {"seriesName", "系列" + std::to_string(i)}, {"topicalSize", 0}});
    return {{"flag", true}, {"msg", ""}, {"result", result}};
}

class ThemeSearchTest : public ThemesTest {
protected:
    std::shared_ptr<LumoThemeSearchViewController> openSearch(unsigned long long type, const Json& answer)
    {
        // Registered before the screen exists, so that its first request already finds this
        // answer.
        service.on("GET", kSeriesListPath, Reply::json(answer));
        auto screen = LumoThemeSearchViewController::initWithInterfaceType(type);
        navigation = present(screen);
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which does not
        // compile in a function that returns the screen.
        EXPECT_TRUE(service.waitForRequests(kSeriesListPath, 1, 10));
        // An answer without series changes nothing to wait for: rest covers its handling.
        const auto expected = foundation::JsonReader(answer)["result"].arrayValue().size();
        // A logged request does not mean its answer has been read, so this waits for the series
        // themselves. With 0 expected the condition would hold at once, before the answer was
        // handled, and prove nothing.
        if (expected > 0)
            runUntil([&] { return screen->themeSeriesInfos.size() == expected; }, 5);
        driver::settle();
        advance(1);
        driver::settle();
        return screen;
    }

    // All series buttons sit in the one cell at section 0, row 0. The result is null if that cell
    // is absent or of another type, so callers assert it before use.
    static std::shared_ptr<LumoThemeSearchCell> searchCell(LumoThemeSearchViewController& screen)
    {
        return std::dynamic_pointer_cast<LumoThemeSearchCell>(screen.tableView()->cellForRow({0, 0}));
    }

    // Holds the presented stack so that a test can read its top screen after a tap or a search;
    // each presentation in a loop replaces it.
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(ThemeSearchTest, HeaderTitleByType)
{
    // Type 3 has an empty title, yet its header must keep the full height, since a series did
    // arrive.
    const std::pair<unsigned long long, const char*> cases[] = {{1, "主题类型"}, {2, "栏目类型"}, {3, ""}};
    for (const auto& [type, title] : cases) {
        SCOPED_TRACE(type);
        service.clearLog();
        auto screen = openSearch(type, seriesAnswer(1));
        EXPECT_EQ(service.last(kSeriesListPath).param("topicalColumnType"), std::to_string(type));
        EXPECT_EQ(screen->sectionTitle(), title);
        EXPECT_DOUBLE_EQ(screen->tableView()->rectForHeader(0).height(), LumoSectionHeaderView::courseSectionHeaderViewHeight());
        if (*title) {
            EXPECT_NE(driver::findText(title), nullptr);
        }
    }
}

TEST_F(ThemeSearchTest, FourSeriesInTwoRows)
{
    auto screen = openSearch(1, seriesAnswer(4));
    ASSERT_EQ(screen->themeSeriesInfos.size(), 4u);
    // The height fits 9 points for an empty section plus 44 for each row of buttons: 9 + 2 * 44 =
    // 97.
    EXPECT_DOUBLE_EQ(screen->tableView()->rectForRow({0, 0}).height(), 97);
    auto cell = searchCell(*screen);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->buttons().size(), 4u);
    // Three columns share what four gaps of 8 leave. On a screen 320 wide that is 96 each, with
    // columns at 8, 112 and 216; the fourth button wraps to x 8 and y 5 + 36 + 8 = 49.
    const double width = (kit::Screen::main().size().width - 32) / 3;
    const kit::Rect expected[] = {
        {8, 5, width, 36}, {16 + width, 5, width, 36}, {24 + 2 * width, 5, width, 36}, {8, 49, width, 36}};
    for (std::size_t i = 0; i < 4; ++i) {
        const kit::Rect frame = cell->buttons()[i]->frame();
        EXPECT_NEAR(frame.minX(), expected[i].minX(), 1e-6) << i;
        EXPECT_NEAR(frame.minY(), expected[i].minY(), 1e-6) << i;
        EXPECT_NEAR(frame.width(), expected[i].width(), 1e-6) << i;
        EXPECT_NEAR(frame.height(), expected[i].height(), 1e-6) << i;
        EXPECT_EQ(cell->buttons()[i]->currentTitle(), "系列" + std::to_string(i + 1));
    }
}

TEST_F(ThemeSearchTest, NoSeriesGivesNoHeaderAndANinePointRow)
{
    // Three forms of "no series": an empty array, a result that is not an array, and no result key
    // at all.
    for (const Json& answer : {seriesAnswer(0), Json{{"flag", true}, {"result", "none"}}, Json{{"flag", true}}}) {
        SCOPED_TRACE(answer.dump());
        service.clearLog();
        auto screen = openSearch(2, answer);
        EXPECT_TRUE(screen->themeSeriesInfos.empty());
        EXPECT_DOUBLE_EQ(screen->tableView()->rectForHeader(0).height(), 0);
        EXPECT_DOUBLE_EQ(screen->tableView()->rectForRow({0, 0}).height(), 9);
    }
}

TEST_F(ThemeSearchTest, TheThirdButtonOfTheSecondRowOpensTheSixthSeries)
{
    auto screen = openSearch(2, seriesAnswer(7));
    auto cell = searchCell(*screen);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->buttons().size(), 7u);
    // With three buttons to a row, indexes 3 to 5 form the second row, so index 5 is its third
    // button.
    ASSERT_TRUE(driver::tap(*cell->buttons()[5]));
    advance(1);
    auto list = std::dynamic_pointer_cast<LumoThemeSearchTagViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->interfaceType, 2u);
    EXPECT_EQ(list->title(), "系列6");
    // The list screen is on top before its request need have arrived; last() is read only once one
    // is logged.
    ASSERT_TRUE(service.waitForRequests(kSeriesTopicalsPath, 1, 10));
    EXPECT_EQ(service.last(kSeriesTopicalsPath).param("seriesId"), "106");
    EXPECT_EQ(service.last(kSeriesTopicalsPath).param("topicalColumnType"), "2");
}

TEST_F(ThemeSearchTest, ASearchSendsTheTextEmptiesTheFieldAndTitlesTheResults)
{
    service.on("GET", kSearchPath, Reply::json(topicalsPage(1, 3, 3)));
    auto screen = openSearch(1, seriesAnswer(2));
    // A plain pointer into the search screen, still read after the results open, so that screen
    // has to stay alive until then; the local variable holds it.
    auto* field = driver::findOf<kit::SearchBar>();
    ASSERT_TRUE(field);
    ASSERT_TRUE(driver::typeInto(*field, "沟通"));
    ASSERT_TRUE(driver::pressReturn());
    advance(1);
    EXPECT_EQ(field->text(), "");
    auto results = std::dynamic_pointer_cast<LumoThemeSearchResultViewController>(navigation->topViewController());
    ASSERT_TRUE(results);
    EXPECT_EQ(results->title(), "沟通");
    waitForPage(*results, kSearchPath);
    const auto request = service.last(kSearchPath);
    EXPECT_EQ(request.param("topicalNameLike"), "沟通");
    EXPECT_EQ(request.param("topicalColumnType"), "1");
    EXPECT_EQ(request.param("pageSize"), "10");
    EXPECT_EQ(results->themeInfos().size(), 3u);
    EXPECT_EQ(results->headerView()->count(), 3);
}

TEST_F(ThemeSearchTest, FailedSeriesAnswersLeaveTheSectionEmptyAndTheFieldUsable)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        service.clearLog();
        // openSearch() is not used here, as it would register a good answer over the arranged
        // failure.
        failure.arrange(service, kSeriesListPath);
        auto screen = LumoThemeSearchViewController::initWithInterfaceType(1);
        navigation = present(screen);
        // Without a network no request is expected at the service, so waiting for one would fail
        // this case.
        if (std::string(failure.name) != "no network") {
            ASSERT_TRUE(service.waitForRequests(kSeriesListPath, 1, 10));
        }
        advance(3);
        failureEnds(failure);
        driver::settle();
        EXPECT_TRUE(screen->themeSeriesInfos.empty());
        EXPECT_DOUBLE_EQ(screen->tableView()->rectForRow({0, 0}).height(), 9);
        EXPECT_NE(driver::findOf<kit::SearchBar>(), nullptr);
        // The time-out case shortens the interval and the no-network case forces the status.
        // TearDown resets both only after the last case, so each pass undoes them for the next
        // one.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        advance(5);
    }
}

TEST_F(ThemeSearchTest, FailedResultPagesKeepTheRows)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        service.clearLog();
        // Puts the good answer back on each pass, in place of the failure arranged by the pass
        // before.
        service.on("GET", kSearchPath, Reply::json(topicalsPage(1, 3, 3)));
        auto results = LumoThemeSearchResultViewController::initWithInterfaceType(1, foundation::Text("沟通"));
        navigation = present(results);
        waitForPage(*results, kSearchPath);
        failure.arrange(service, kSearchPath);
        results->reloadTableViewDataSourceIsLoadMore(true);
        if (std::string(failure.name) != "no network") {
            // The first good page was request 1, so the failing load of more is request 2.
            ASSERT_TRUE(service.waitForRequests(kSearchPath, 2, 10));
        }
        failureEnds(failure);
        EXPECT_TRUE(loadingEnds(*results));
        advance(3);
        // A failed load of more must not count as a page: the number stays at 1, beside the three
        // topics already loaded.
        EXPECT_EQ(results->pageNumber(), 1);
        driver::settle();
        EXPECT_EQ(results->themeInfos().size(), 3u);
        // The three topics share one table row, so the row count is 1 while the topic count is 3.
        EXPECT_EQ(results->tableView()->numberOfRows(0), 1);
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        advance(5);
    }
}

} // namespace
