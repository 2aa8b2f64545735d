// The column page against the fake learning service: the loading chain, the banner and the
// menu as the table's header, the newest columns two a row, switching series, the banner's timer,
// and failed steps of the chain.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/themes/ThemesTest.h"

#include "foundations/themes/LumoThemeCell.h"
#include "themes/LumoColumnViewController.h"
#include "themes/LumoThemeDetailsViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "ui/lists/LumoSectionHeaderView.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using namespace themestest;
namespace driver = kit::testing;

// The three steps of the chain in the order the page sends them. The same strings register the
// fake answers and look up the requests, so a changed path has to change here only.
constexpr const char* kColumnSuggestPath = "newTopical/getSuggestTopicalLs";
constexpr const char* kColumnMenuPath = "newTopical/getClassOrSeriesLs";
constexpr const char* kColumnNewestPath = "newTopical/getNewestColumns";

// Suggested columns, ids from 501; an empty picture address where `pictures` gives "".
Json columnSuggestions(const std::vector<std::string>& pictures)
{
    Json result = Json::array();
    // Ids follow the position in `pictures`: the entry at index 0 gets 501, the one at index 1
    // gets 502. The banner test relies on this to tell which column a tapped page opens.
    long long id = 501;
    for (const auto& picture : pictures)
        result.push_back({{"topicalId", id++}, {"topicalName", "专栏"}, {"smallIconUrl", picture}, {"topicalColumnType", 2}});
    return {{"flag", true}, {"msg", ""}, {"result", result}};
}

// A menu answer with one series per id, in the given order. The first id is the series the page
// loads without a tap; an empty list is still a successful answer, one that leaves the page
// without a menu.
Json columnMenu(const std::vector<long long>& ids)
{
    Json items = Json::array();
    for (const auto id : ids)
        items.push_back({{"seriesId", id}, {"seriesName", "系列" + std::to_string(id)}});
    return {{"flag", true}, {"msg", ""}, {"result", {{"contentFlag", "SERIES"}, {"contentInfo", items}}}};
}

// A page of `count` columns, ids from `first`.
Json columnPage(long long first, int count)
{
    // A count of 0 leaves an empty array in a successful answer, which is how the tests mark the
    // end of the list; it is not a failure.
    Json result = Json::array();
    for (long long id = first; id < first + count; ++id)
        result.push_back({{"topicalId", id}, {"topicalName", "专栏" + std::to_string(id)}, {"topicalColumnType", 2}});
    return {{"flag", true}, {"msg", ""}, {"result", result}};
}

// Fixture that opens the page on a fake service and waits for its chain. Answers have to be
// registered before open(), because showing the page starts the requests. A test may call open()
// again: `page` and `navigation` then refer to the new screen.
class ColumnPageTest : public ThemesTest {
protected:
    void answer(const Json& suggestions, const Json& menu, const Json& newest)
    {
        service.on("GET", kColumnSuggestPath, Reply::json(suggestions));
        service.on("GET", kColumnMenuPath, Reply::json(menu));
        service.on("GET", kColumnNewestPath, Reply::json(newest));
    }

    // Builds the page by its name, as LumoScreenMakers does from a name and arguments. The cast
    // gives null if another kind of screen comes back, and ASSERT_TRUE then leaves this function
    // before anything is presented.
    void open(const Json& arguments = Json::object())
    {
        page = std::dynamic_pointer_cast<LumoColumnViewController>(
            LumoScreenMakers::makeScreen("LumoColumnViewController", arguments));
        ASSERT_TRUE(page);
        navigation = present(page);
    }

    // Counts the tiles of the first series only, and gives 0 while no series is there yet.
    std::size_t columns() const
    {
        return page->themeSeriesInfos().empty() ? 0 : page->themeSeriesInfos().front()->themeInfos().size();
    }

    // Runs until the newest columns hold `count` columns and no load runs.
    bool shows(std::size_t count)
    {
        // The check for a series keeps shows(0) from passing before the first answer. Both
        // indicators must be at rest as well, since the right count alone could be the tiles of
        // the load before.
        return runUntil(
            [&] {
                driver::settle();
                return !page->themeSeriesInfos().empty() && columns() == count
                    && !page->activityIndicatorView()->isAnimating() && !page->pullToRefreshControl()->isRefreshing();
            },
            10);
    }

    // Runs until `count` requests to the path were made; each step of the chain is sent from
    // the answer before it, on the main loop.
    bool asked(const std::string& path, std::size_t count)
    {
        // The count is a running total, not the number since the last wait: after open() has asked
        // once, a test waits for 2 to see the next request. More requests than asked for also
        // pass.
        return runUntil([&] { return service.count(path) >= count; }, 10);
    }

    // Runs until a further page came back empty.
    bool noMore()
    {
        // An empty page leaves the number of columns as it was, so shows() cannot tell that it has
        // been answered; the message is the sign to wait for.
        return runUntil(
            [&] {
                driver::settle();
                const auto texts = messages();
                return std::find(texts.begin(), texts.end(), "无更多内容") != texts.end();
            },
            10);
    }

    // The fixture owns the page too, so a test that expects the page to be destroyed must reset
    // this pointer first.
    std::shared_ptr<LumoColumnViewController> page;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(ColumnPageTest, TheChainAsksForSuggestionsThenTheMenuThenTheNewestColumns)
{
    // The group has to be stored before open(), because the first request of the chain already
    // carries personGrpId.
    storePersonGroup();
    answer(columnSuggestions({"http://img/1.png", ""}), columnMenu({61, 62}), columnPage(1, 3));
    open({{"requestParam", "lm"}});
    ASSERT_TRUE(shows(3));
    std::vector<std::string> paths;
    for (const auto& request : service.requests())
        paths.push_back(request.path);
    // ElementsAre fixes the order and also the number: a repeated or extra request fails here.
    EXPECT_THAT(paths, testing::ElementsAre(testing::HasSubstr(kColumnSuggestPath),
                           testing::HasSubstr(kColumnMenuPath), testing::HasSubstr(kColumnNewestPath)));
    const auto suggest = service.last(kColumnSuggestPath);
    EXPECT_EQ(suggest.param("topicalColumnType"), "2");
    EXPECT_EQ(suggest.param("personGrpId"), "8");
    const auto menu = service.last(kColumnMenuPath);
    EXPECT_EQ(menu.param("topicalColumnType"), "2");
    EXPECT_EQ(menu.param("reqParam"), "lm");
    const auto newest = service.last(kColumnNewestPath);
    // Of the series 61 and 62 the first one is taken without a tap.
    EXPECT_EQ(newest.param("seriesParentId"), "61");
    EXPECT_EQ(newest.param("pageNum"), "1");
    EXPECT_EQ(newest.param("pageSize"), "10");
    EXPECT_EQ(newest.param("personGrpId"), "8");
    // The page's requestParam goes to the menu request as reqParam and must not travel on to the
    // newest columns.
    EXPECT_EQ(newest.query.find("reqParam="), std::string::npos);
}

TEST_F(ColumnPageTest, TheBannerHasAPagePerSuggestionAndOpensThatColumn)
{
    answer(columnSuggestions({"http://img/1.png", ""}), columnMenu({61}), columnPage(1, 2));
    open();
    ASSERT_TRUE(shows(2));
    auto banner = page->loopView();
    ASSERT_TRUE(banner);
    // The suggestion without a picture keeps its place, so page indexes and suggestion indexes
    // stay the same.
    EXPECT_THAT(banner->itemArray(), testing::ElementsAre("http://img/1.png", ""));
    EXPECT_EQ(banner->totalPages(), 2);
    const double width = page->tableView()->frame().width();
    EXPECT_DOUBLE_EQ(banner->frame().height(), width / 2);

    // Banner above the menu, both in the table's header, the table at the top.
    auto header = page->tableView()->tableHeaderView();
    ASSERT_TRUE(header);
    ASSERT_TRUE(page->menuView());
    EXPECT_EQ(banner->superview(), header.get());
    EXPECT_EQ(page->menuView()->superview(), header.get());
    // The menu starts where the banner ends, at half the table's width, and the header is exactly
    // as high as the two together.
    EXPECT_DOUBLE_EQ(page->menuView()->frame().minY(), width / 2);
    EXPECT_DOUBLE_EQ(header->frame().height(), width / 2 + page->menuView()->frame().height());
    EXPECT_DOUBLE_EQ(page->tableView()->frame().minY(), 0);

    page->didClickBannerPageAtIndex(1);
    driver::settle();
    auto details = std::dynamic_pointer_cast<LumoThemeDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(details);
    // Index 1 is the second suggestion, whose id is 501 + 1 = 502.
    EXPECT_EQ(details->themeId.integerValue(), 502);
    EXPECT_EQ(details->interfaceType, 2u);
}

TEST_F(ColumnPageTest, WithoutSuggestionsTheHeaderIsTheMenuOrNothing)
{
    answer(columnSuggestions({}), columnMenu({61, 62}), columnPage(1, 2));
    open();
    ASSERT_TRUE(shows(2));
    EXPECT_FALSE(page->loopView());
    ASSERT_TRUE(page->menuView());
    EXPECT_EQ(page->menuView()->superview(), page->tableView()->tableHeaderView().get());
    EXPECT_DOUBLE_EQ(page->menuView()->frame().minY(), 0);
    EXPECT_DOUBLE_EQ(page->tableView()->frame().minY(), 0);

    // The second half opens a new page with an empty menu. The newest columns are still asked for,
    // only without a seriesParentId.
    service.clearLog();
    answer(columnSuggestions({}), columnMenu({}), columnPage(1, 2));
    open();
    ASSERT_TRUE(shows(2));
    EXPECT_FALSE(page->menuView());
    EXPECT_FALSE(page->tableView()->tableHeaderView());
    EXPECT_EQ(service.last(kColumnNewestPath).query.find("seriesParentId="), std::string::npos);
}

TEST_F(ColumnPageTest, FifteenColumnsFillEightRowsUnderOneSection)
{
    // Ten columns fill one page of the requested pageSize of 10; the next answer brings ids 11 to
    // 15, making 15.
    answer(columnSuggestions({}), columnMenu({61}), columnPage(1, 10));
    open();
    ASSERT_TRUE(shows(10));
    service.on("GET", kColumnNewestPath, Reply::json(columnPage(11, 5)));
    page->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(shows(15));
    service.on("GET", kColumnNewestPath, Reply::json(columnPage(1, 0)));
    page->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(noMore());
    // Page 3 was asked for but came back empty, so the page number stays at 2, the last page that
    // brought columns.
    EXPECT_EQ(service.last(kColumnNewestPath).param("pageNum"), "3");
    EXPECT_EQ(columns(), 15u);
    EXPECT_EQ(page->pageNumber(), 2);

    auto& table = *page->tableView();
    ASSERT_EQ(table.numberOfSections(), 1);
    // Two a row, 15 columns give seven full rows and an eighth with a single tile, which is row
    // index 7.
    EXPECT_EQ(table.numberOfRows(0), 8);
    auto last = std::dynamic_pointer_cast<LumoThemeCell>(page->cellForRow(table, {0, 7}));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->tiles().size(), 1u);
    auto header = std::dynamic_pointer_cast<LumoSectionHeaderView>(page->viewForHeader(table, 0));
    ASSERT_TRUE(header);
    std::vector<std::string> texts;
    for (auto* label : driver::findAllOf<kit::Label>(header.get(), false))
        texts.push_back(label->text());
    EXPECT_THAT(texts, testing::Contains(LumoColumnViewController::kNewestTitle));
    EXPECT_THAT(texts, testing::Not(testing::Contains(testing::HasSubstr("更多"))));
    EXPECT_DOUBLE_EQ(*page->heightForHeader(table, 0), 42.5);
    // No footer height at all counts the same as a height of 0.
    EXPECT_DOUBLE_EQ(page->heightForFooter(table, 0).value_or(0), 0);
}

TEST_F(ColumnPageTest, ASwitchKeepsTheOldTilesUntilTheNewFirstPage)
{
    answer(columnSuggestions({}), columnMenu({61, 62}), columnPage(1, 3));
    open();
    ASSERT_TRUE(shows(3));
    // The gate holds the answer back, so the state between the tap and the new first page can be
    // checked; without it the old tiles might be gone before the checks run.
    testsupport::AnswerGate gate;
    service.on("GET", kColumnNewestPath, gate.hold(Reply::json(columnPage(100, 1))));
    driver::tap(*page->menuView()->buttons().at(1));
    driver::settle();
    ASSERT_TRUE(asked(kColumnNewestPath, 2));
    EXPECT_EQ(service.last(kColumnNewestPath).param("seriesParentId"), "62");
    EXPECT_EQ(columns(), 3u);
    // The three old columns still take two rows.
    EXPECT_EQ(page->tableView()->numberOfRows(0), 2);
    gate.open();
    ASSERT_TRUE(shows(1));
    EXPECT_EQ(page->themeSeriesInfos().front()->themeInfos().front()->id.integerValue(), 100);

    // Every switch asks again: nothing is kept per series.
    service.on("GET", kColumnNewestPath, Reply::json(columnPage(1, 3)));
    driver::tap(*page->menuView()->buttons().at(0));
    ASSERT_TRUE(asked(kColumnNewestPath, 3));
    ASSERT_TRUE(shows(3));
}

TEST_F(ColumnPageTest, TheBannerTimerStopsWhenThePageGoesOrItsBannerIsReplaced)
{
    answer(columnSuggestions({"http://img/1.png", "http://img/2.png"}), columnMenu({61}), columnPage(1, 2));
    // A plain controller lies at the bottom of the stack so that the column page can be popped
    // later, which is why open() is not used here.
    navigation = present(std::make_shared<kit::ViewController>());
    auto column = std::make_shared<LumoColumnViewController>();
    navigation->pushViewController(column, false);
    page = column;
    ASSERT_TRUE(shows(2));
    ASSERT_TRUE(page->loopView());
    auto timer = page->loopView()->timer();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isValid());

    // A second suggestion answer replaces the banner and stops the first one's timer.
    page->requestSuggestColumnInfo();
    ASSERT_TRUE(asked(kColumnSuggestPath, 2));
    // The first timer is awaited before the banner is read again, so that `second` belongs to the
    // new banner and not to the one being replaced.
    ASSERT_TRUE(runUntil([&] { return !timer->isValid(); }, 10));
    auto second = page->loopView()->timer();
    ASSERT_TRUE(second);
    ASSERT_TRUE(runUntil([&] { return second->isValid(); }, 10));
    // Asking for suggestions runs the whole chain again. The page already shows two columns, so
    // the second newest request is awaited before shows(2).
    ASSERT_TRUE(asked(kColumnNewestPath, 2));
    ASSERT_TRUE(shows(2));

    std::weak_ptr<LumoColumnViewController> weak = page;
    // Both of the test's own references go before the pop, leaving the navigation stack's; with
    // either one kept, `weak` could not expire.
    page.reset();
    column.reset();
    navigation->popViewController(false);
    advance(1);
    driver::settle();
    EXPECT_TRUE(runUntil([&] { return !second->isValid(); }, 10));
    EXPECT_TRUE(weak.expired());
}

TEST_F(ColumnPageTest, AFailedStepOfTheChainEndsTheLoadAndAPullAsksForItAgain)
{
    for (const char* path : {kColumnSuggestPath, kColumnMenuPath}) {
        for (const auto& failure : failures()) {
            SCOPED_TRACE(std::string(path) + ", " + failure.name);
            service.clearLog();
            answer(columnSuggestions({"http://img/1.png"}), columnMenu({61}), columnPage(1, 2));
            // The failure is arranged after the good answers, so it replaces the one for this path
            // and the other steps would still succeed.
            failure.arrange(service, path);
            open();
            // Without a network no request reaches the service, so there is nothing to wait for.
            if (std::string(failure.name) != "no network") {
                ASSERT_TRUE(asked(path, 1));
            }
            failureEnds(failure);
            EXPECT_TRUE(endsEmpty(*page));
            EXPECT_FALSE(page->menuView());
            // Whichever of the first two steps fails, the chain must stop before its last one.
            EXPECT_EQ(service.count(kColumnNewestPath), 0u);
            for (const auto& text : messages())
                EXPECT_NE(text, "无更多内容");
            LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
            net::Reachability::shared().useProbe();
            advance(5);

            answer(columnSuggestions({"http://img/1.png"}), columnMenu({61}), columnPage(1, 2));
            // The count before the pull differs by failure, being 0 without a network, so the wait
            // is for one more than it.
            const auto before = service.count(path);
            page->pullToRefresh();
            ASSERT_TRUE(this->asked(path, before + 1));
            ASSERT_TRUE(shows(2));
            EXPECT_TRUE(page->menuView());
            EXPECT_TRUE(page->loopView());
        }
    }
}

TEST_F(ColumnPageTest, FailedPagesKeepTheTiles)
{
    answer(columnSuggestions({}), columnMenu({61}), columnPage(1, 4));
    open();
    ASSERT_TRUE(shows(4));
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        pullAgainst(*page, failure, kColumnNewestPath);
        // A fatal failure inside pullAgainst() ends only that helper, so the test has to stop
        // itself here.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(columns(), 4u);
        // Four columns at two a row stay as two rows after each failed pull.
        EXPECT_EQ(page->tableView()->numberOfRows(0), 2);
        for (const auto& text : messages())
            EXPECT_NE(text, "无更多内容");
        // Undone at the end of each round, so that one failure does not carry over into the next.
        restoreNetwork();
    }
}

} // namespace
