// The theme page against the fake learning service: series and class menus and their content
// requests, pages of tiles, the keys each request carries, content kinds it does not know, the
// search item, and failed menu and content requests.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/themes/ThemesTest.h"

#include "foundations/themes/LumoThemeCell.h"
#include "foundations/themes/LumoThemeHeaderView.h"
#include "foundations/themes/LumoThemeSeriesInfo.h"
#include "themes/LumoThemeDetailsViewController.h"
#include "themes/LumoThemeSearchViewController.h"
#include "themes/LumoThemeViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using namespace themestest;
namespace driver = kit::testing;

// The menu is asked for first. The flag in its answer decides which of the other two paths
// supplies the content: SERIES leads to the topicals of one series, CLASS to child series with
// their topicals.
constexpr const char* kThemePageMenuPath = "newTopical/getClassOrSeriesLs";
constexpr const char* kThemePageSeriesPath = "newTopical/getSeriesTopicalLs";
constexpr const char* kThemePageClassPath = "newTopical/getSeriesLsWithTopical";

// The ids become the menu's items in their order. A null id gives an item that has a name but no
// seriesId key, for the case where there is a button but nothing to ask with.
Json themePageMenu(const std::string& flag, const std::vector<Json>& ids)
{
    Json items = Json::array();
    for (const auto& id : ids) {
        Json item = {{"seriesName", "系列" + id.dump()}};
        if (!id.is_null())
            item["seriesId"] = id;
        items.push_back(item);
    }
    return {{"flag", true}, {"msg", ""}, {"result", {{"contentFlag", flag}, {"contentInfo", items}}}};
}

// Child series with ids from `first`, each with `topicals` topicals.
Json themePageClasses(long long first, int count, int topicals)
{
    Json result = Json::array();
    // Counts up from the first id: first 31 and count 2 give the series 31 and 32. Topical ids are
    // the series id times 100 plus the position, such as 3100 to 3102, so they stay distinct
    // across series with up to 100 topicals each.
    for (long long id = first; id < first + count; ++id) {
        Json list = Json::array();
        for (int i = 0; i < topicals; ++i)
            list.push_back({{"topicalId", id * 100 + i}, {"topicalName", "主题"}, {"topicalColumnType", 1}});
        result.push_back({{"seriesId", id}, {"seriesName", "子系列" + std::to_string(id)}, {"topicals", list}});
    }
    return {{"flag", true}, {"msg", ""}, {"result", result}};
}

// A test registers its content answer, calls open with the menu, and then waits in shows for the
// number of entries it expects. The page is kept in the fixture because shows polls it, and
// because some tests replace it with a fresh one.
class ThemePageTest : public ThemesTest {
protected:
    // Waits for the menu request only and not for content, since some menus lead to no content
    // request. Content answers must be registered before the call, as the page goes on to ask for
    // them by itself. The checks are EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    std::shared_ptr<LumoThemeViewController> open(const Json& menu, const Json& arguments = Json::object())
    {
        service.on("GET", kThemePageMenuPath, Reply::json(menu));
        page = std::dynamic_pointer_cast<LumoThemeViewController>(
            LumoScreenMakers::makeScreen("LumoThemeViewController", arguments));
        EXPECT_TRUE(page);
        navigation = present(page);
        EXPECT_TRUE(service.waitForRequests(kThemePageMenuPath, 1, 10));
        return page;
    }

    // Runs until the list has `entries` entries and no load runs.
    bool shows(std::size_t entries)
    {
        // An entry is not a topical: under a series menu each page of topicals is one entry, under
        // a class menu each child series is one. Both the spinner and the pull control must be at
        // rest, so that a load still running does not pass as finished.
        return runUntil(
            [&] {
                driver::settle();
                return page->rows().size() == entries && !page->activityIndicatorView()->isAnimating()
                    && !page->pullToRefreshControl()->isRefreshing();
            },
            10);
    }

    std::shared_ptr<LumoThemeViewController> page;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(ThemePageTest, ASeriesMenuAsksForTheFirstSeriesTopicals)
{
    service.on("GET", kThemePageSeriesPath, Reply::json(topicalsPage(1, 4)));
    open(themePageMenu("SERIES", {11, 12, 13}));
    ASSERT_TRUE(shows(1));
    // The page turns the menu's flag into a number: 2 for SERIES here, and 1 for CLASS in the
    // class menu test.
    EXPECT_EQ(page->flayType(), 2u);
    ASSERT_TRUE(page->menuView());
    EXPECT_EQ(page->menuView()->buttons().size(), 3u);
    EXPECT_EQ(page->menuView()->selectedIndex(), 0);
    const auto request = service.last(kThemePageSeriesPath);
    EXPECT_EQ(request.param("seriesId"), "11");
    EXPECT_EQ(request.param("topicalColumnType"), "1");
    EXPECT_EQ(request.param("pageNum"), "1");
    EXPECT_EQ(request.param("pageSize"), "10");
    EXPECT_EQ(service.count(kThemePageClassPath), 0u);
    EXPECT_EQ(page->tableView()->numberOfSections(), 1);
    // All four topicals lie in a single row, because this page draws a whole page of topicals as
    // one grid.
    EXPECT_EQ(page->tableView()->numberOfRows(0), 1);
}

TEST_F(ThemePageTest, TwentyThreeTopicalsComeAsThreeGridsAndAnEmptyFourthPageEndsLoading)
{
    // The answer is worked out from the page number in the request, so a wrong number shows in the
    // grids. Page 1 gives the ids 1 to 10, page 2 gives 11 to 20, page 3 gives 21 to 23 and page 4
    // nothing.
    service.on("GET", kThemePageSeriesPath, [](const net::testing::RecordedRequest& request) {
        const int pageNum = std::stoi(request.param("pageNum"));
        const int count = pageNum <= 2 ? 10 : pageNum == 3 ? 3 : 0;
        return Reply::json(topicalsPage((pageNum - 1) * 10 + 1, count));
    });
    open(themePageMenu("SERIES", {11}));
    ASSERT_TRUE(shows(1));
    const std::pair<std::size_t, std::size_t> loads[] = {{2, 2}, {3, 3}, {4, 3}}; // requests, grids
    for (const auto& [requests, grids] : loads) {
        page->reloadTableViewDataSourceIsLoadMore(true);
        ASSERT_TRUE(service.waitForRequests(kThemePageSeriesPath, requests, 10));
        // Each load has to finish before the next begins. In the last round three grids are there
        // already, so this may pass before the empty answer has been handled; the wait for the
        // message after the loop covers that.
        ASSERT_TRUE(shows(grids));
    }
    ASSERT_TRUE(runUntil(
        [&] {
            driver::settle();
            const auto texts = messages();
            return std::find(texts.begin(), texts.end(), "无更多内容") != texts.end();
        },
        10));
    EXPECT_EQ(service.last(kThemePageSeriesPath).param("pageNum"), "4");
    EXPECT_EQ(page->tableView()->numberOfSections(), 1);
    ASSERT_EQ(page->tableView()->numberOfRows(0), 3);
    std::vector<std::size_t> tiles;
    for (long row = 0; row < 3; ++row) {
        // The page is asked for the cell directly, so the result does not depend on which of the
        // grids the table is showing at the moment.
        auto cell = std::dynamic_pointer_cast<LumoThemeCell>(page->cellForRow(*page->tableView(), {0, row}));
        ASSERT_TRUE(cell);
        tiles.push_back(cell->tiles().size());
    }
    EXPECT_THAT(tiles, testing::ElementsAre(10u, 10u, 3u));
    // The empty page left the page number at 3.
    EXPECT_EQ(page->pageNumber(), 3);
}

TEST_F(ThemePageTest, AClassMenuAsksForChildSeriesAndFurtherPagesAddSections)
{
    // Two child series, 31 and 32, with three topicals each. They become two entries and so two
    // sections, where a series menu would put its pages as rows into one section.
    service.on("GET", kThemePageClassPath, Reply::json(themePageClasses(31, 2, 3)));
    open(themePageMenu("CLASS", {21, 22}));
    ASSERT_TRUE(shows(2));
    EXPECT_EQ(page->flayType(), 1u);
    auto request = service.last(kThemePageClassPath);
    // The id of the first menu item goes out as seriesParentId here, while a series menu sends it
    // as seriesId. The page size is also smaller, 5 instead of 10.
    EXPECT_EQ(request.param("seriesParentId"), "21");
    EXPECT_EQ(request.param("pageSize"), "5");
    EXPECT_EQ(request.param("pageNum"), "1");
    EXPECT_EQ(service.count(kThemePageSeriesPath), 0u);

    service.on("GET", kThemePageClassPath, Reply::json(themePageClasses(41, 2, 0)));
    page->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(service.waitForRequests(kThemePageClassPath, 2, 10));
    // The two child series of the second page, 41 and 42, follow the first two, which makes four.
    // They have no topicals and must still count as entries.
    ASSERT_TRUE(shows(4));
    EXPECT_EQ(service.last(kThemePageClassPath).param("pageNum"), "2");
    auto& table = *page->tableView();
    EXPECT_EQ(table.numberOfSections(), 4);
    EXPECT_EQ(table.numberOfRows(3), 1);
    // Section 3 is the second child of the second page, 41 + 1 = 42, which is the number its title
    // must end in.
    auto header = std::dynamic_pointer_cast<LumoThemeHeaderView>(page->viewForHeader(table, 3));
    ASSERT_TRUE(header);
    ASSERT_TRUE(header->titleLabel());
    EXPECT_EQ(header->titleLabel()->text(), "子系列42");
    // A child series without topicals: its header and a 15-point row.
    EXPECT_DOUBLE_EQ(*page->heightForRow(table, {3, 0}), LumoThemeCell::kTop);
    // The 10-point gap stands between sections only. Section 2 has another one after it, section 3
    // is the last.
    EXPECT_DOUBLE_EQ(*page->heightForFooter(table, 2), 10);
    EXPECT_DOUBLE_EQ(*page->heightForFooter(table, 3), 0);
}

TEST_F(ThemePageTest, TheFilterGoesWithTheMenuOnlyAndThePersonGroupWhenStored)
{
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "group stored" : "no group");
        service.clearLog();
        // Each round writes the stored group itself, an empty number meaning none, so the order of
        // the rounds does not matter and nothing stored earlier leaks in.
        LumoConfig::sharedConfig().localConfig()->localCacheConfig->setPersonGrpId(
            stored ? foundation::Number(kPersonGroup) : foundation::Number());
        for (const char* flag : {"SERIES", "CLASS"}) {
            SCOPED_TRACE(flag);
            const std::string path = std::string(flag) == "SERIES" ? kThemePageSeriesPath : kThemePageClassPath;
            service.on("GET", path, Reply::json(std::string(flag) == "SERIES" ? topicalsPage(1, 2) : themePageClasses(1, 1, 1)));
            open(themePageMenu(flag, {5}), {{"requestParam", "hot"}});
            // One entry is right for both flags: one page of topicals under SERIES, one child
            // series under CLASS.
            ASSERT_TRUE(shows(1));
            const auto menu = service.last(kThemePageMenuPath);
            EXPECT_EQ(menu.param("reqParam"), "hot");
            EXPECT_EQ(menu.param("topicalColumnType"), "1");
            const auto content = service.last(path);
            // The filter has already done its work in the menu request, so it must not go out
            // again with the content request.
            EXPECT_EQ(content.query.find("reqParam="), std::string::npos);
            for (const auto& request : {menu, content}) {
                if (stored) {
                    EXPECT_EQ(request.param("personGrpId"), "8");
                } else {
                    EXPECT_EQ(request.query.find("personGrpId="), std::string::npos);
                }
            }
        }
    }
    // An empty filter is not sent.
    service.clearLog();
    // A menu without items leads to no content request, so only the menu request matters here. An
    // empty filter must leave the key out, not send it with an empty value.
    open(themePageMenu("SERIES", {}), {{"requestParam", ""}});
    EXPECT_EQ(service.last(kThemePageMenuPath).query.find("reqParam="), std::string::npos);
}

TEST_F(ThemePageTest, MenusThatGiveNoContentEndInTheEmptyState)
{
    struct Case {
        const char* name;
        Json menu;
        bool menuShown;
    };
    // Whether the menu shows and whether content is asked for are separate matters. Items are
    // enough for the menu to show, but content also needs a known flag and an id. The first and
    // third cases therefore show a menu and still ask for nothing.
    const Case cases[] = {
        {"unknown flag", themePageMenu("TOPIC", {11, 12}), true},
        {"no items", themePageMenu("SERIES", {}), false},
        {"item without id", themePageMenu("SERIES", {nullptr}), true},
        {"answer that does not map", Json{{"flag", true}, {"result", "busy"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        open(c.menu);
        EXPECT_TRUE(endsEmpty(*page));
        EXPECT_EQ(static_cast<bool>(page->menuView()), c.menuShown);
        // The two counts are added so that one check rules out a content request on either path.
        EXPECT_EQ(service.count(kThemePageSeriesPath) + service.count(kThemePageClassPath), 0u);
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(ThemePageTest, AFailedMenuEndsTheLoadAndAPullAsksAgain)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        service.clearLog();
        open(themePageMenu("SERIES", {11}));
        failure.arrange(service, kThemePageMenuPath);
        // The page asked before the failure was arranged: ask again through a fresh page.
        service.clearLog();
        navigation.reset();
        page.reset();
        // The page is made directly and not through open, because open registers a good menu
        // answer and would undo the failure just arranged.
        page = std::make_shared<LumoThemeViewController>();
        navigation = present(page);
        if (std::string(failure.name) != "no network") {
            ASSERT_TRUE(service.waitForRequests(kThemePageMenuPath, 1, 10));
        }
        failureEnds(failure);
        EXPECT_TRUE(endsEmpty(*page));
        // No menu was ever received, so there is none to show. It has to appear only after the
        // pull further down.
        EXPECT_FALSE(page->menuView());
        for (const auto& text : messages())
            EXPECT_NE(text, "无更多内容");
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        advance(5);

        // A pull asks for the menu again, and the page then loads.
        service.on("GET", kThemePageMenuPath, Reply::json(themePageMenu("SERIES", {11})));
        service.on("GET", kThemePageSeriesPath, Reply::json(topicalsPage(1, 2)));
        // The count is read and not assumed, because a round may have reached the service or not,
        // depending on the failure. The pull must add one request to whatever is there.
        const auto asked = service.count(kThemePageMenuPath);
        page->pullToRefresh();
        ASSERT_TRUE(service.waitForRequests(kThemePageMenuPath, asked + 1, 10));
        ASSERT_TRUE(shows(1));
        EXPECT_TRUE(page->menuView());
    }
}

TEST_F(ThemePageTest, FailedContentKeepsTheTiles)
{
    // One page lives through all the failures, so its single grid must survive each of them in
    // turn, not just the first.
    service.on("GET", kThemePageSeriesPath, Reply::json(topicalsPage(1, 4)));
    open(themePageMenu("SERIES", {11, 12}));
    ASSERT_TRUE(shows(1));
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        failure.arrange(service, kThemePageSeriesPath);
        // Read before the pull, so that the wait below asks for exactly one request more than the
        // earlier rounds left in the log.
        const auto before = service.count(kThemePageSeriesPath);
        page->pullToRefresh();
        if (std::string(failure.name) != "no network") {
            ASSERT_TRUE(service.waitForRequests(kThemePageSeriesPath, before + 1, 10));
        }
        failureEnds(failure);
        EXPECT_TRUE(loadingEnds(*page));
        advance(3);
        driver::settle();
        // A pull that succeeds replaces the content, so the grid must not be dropped before a good
        // answer has come.
        EXPECT_EQ(page->rows().size(), 1u);
        EXPECT_EQ(page->tableView()->numberOfRows(0), 1);
        // The menu must accept touches again after a failed load, or the user could not move to
        // the other series.
        EXPECT_TRUE(page->menuView()->canTouch());
        for (const auto& text : messages())
            EXPECT_NE(text, "无更多内容");
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        advance(5);
    }
}

TEST_F(ThemePageTest, TheSearchItemAndATileOpenTheirScreens)
{
    service.on("GET", kThemePageSeriesPath, Reply::json(topicalsPage(7, 2)));
    open(themePageMenu("SERIES", {11}));
    ASSERT_TRUE(shows(1));
    // The button is found by its tag among the custom views of the bar items. An item may be empty
    // or hold another kind of view, and such items are passed over.
    std::shared_ptr<kit::Button> search;
    for (const auto& item : page->navigationItem().rightBarButtonItems())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(item ? item->customView() : nullptr))
            if (button->tag() == LumoThemeViewController::kSearchBarButtonType)
                search = button;
    ASSERT_TRUE(search);
    ASSERT_TRUE(driver::tap(*search));
    driver::settle();
    auto searchPage = std::dynamic_pointer_cast<LumoThemeSearchViewController>(navigation->topViewController());
    ASSERT_TRUE(searchPage);
    EXPECT_EQ(searchPage->interfaceType, 1u);
    // Popped without animation, so that the theme page is on top again before the tile opens the
    // next screen.
    navigation->popViewController(false);
    driver::settle();

    auto cell = std::dynamic_pointer_cast<LumoThemeCell>(page->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    // The page's handler is called directly with a button that has no part in the choice: the
    // theme comes from the info passed along. The ids start at 7, so the second is 8.
    kit::Button button;
    page->didClickThemeButton(button, cell->themeInfos().at(1));
    driver::settle();
    auto details = std::dynamic_pointer_cast<LumoThemeDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->interfaceType, 1u);
    EXPECT_EQ(details->themeId.integerValue(), 8);
}

// The page is dropped at two moments: while the menu request is pending, and while the content
// request is pending after the menu has been answered.
TEST_F(ThemePageTest, APageGoneBeforeItsAnswersIsNotCalledBack)
{
    for (const char* path : {kThemePageMenuPath, kThemePageSeriesPath}) {
        SCOPED_TRACE(path);
        service.clearLog();
        testsupport::AnswerGate gate;
        const auto menu = Reply::json(themePageMenu("SERIES", {11}));
        // Made into a string so that the text is compared and not the addresses of two character
        // arrays.
        if (path == std::string(kThemePageMenuPath))
            service.on("GET", kThemePageMenuPath, gate.hold(menu));
        else
            service.on("GET", kThemePageMenuPath, menu);
        // Held in both rounds. In the first it plays no part while the page lives, since no
        // content is asked for before the menu has been answered.
        service.on("GET", kThemePageSeriesPath, gate.hold(Reply::json(topicalsPage(1, 2))));
        navigation = present(std::make_shared<kit::ViewController>());
        // Watches the page without keeping it alive. The only strong reference held by the test
        // ends with the inner block, and the pop takes the page off the stack.
        std::weak_ptr<LumoThemeViewController> weak;
        {
            auto gone = std::make_shared<LumoThemeViewController>();
            weak = gone;
            navigation->pushViewController(gone, false);
            // The request has to be at the service before the page is popped; otherwise no answer
            // would be pending and the test would prove nothing.
            ASSERT_TRUE(runUntil([&] { return service.count(path) == 1; }, 10));
            navigation->popViewController(false);
        }
        driver::settle();
        // The held answers are let go only after the page has been popped, so they arrive with no
        // page to receive them.
        gate.open();
        driver::settle();
        // Checked after the answers have been delivered: neither the request nor its callback may
        // keep the page alive.
        EXPECT_TRUE(weak.expired());
    }
}

} // namespace
