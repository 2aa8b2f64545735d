// The menu list base on a small menu screen of the tests' own: the empty menu, taps that do
// nothing, lists kept per item with the page they reached, and a kept empty list.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/themes/ThemesTest.h"

#include "foundations/themes/LumoThemeInfo.h"
#include "themes/LumoBaseMenuViewController.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/lists/TableViewCell.h"

#include <gmock/gmock.h>

namespace {

using namespace themestest;
namespace driver = kit::testing;

// Drives a small subclass of the menu list base through taps and load-more calls, against a route
// whose row counts depend on the item and page asked for. The fixture presents the screen without
// a menu; a test then calls makeMenu, waits in shows until rows, spinner and menu have settled,
// and taps through choose. The request count tells a list brought back from memory from one
// fetched again, so a wait has to end before the count is read.
constexpr const char* kMenuListPath = "test/menuList";

// A paged list of topicals per menu item: `test/menuList` with `menuId` and `pageNum`.
class SmallMenuScreen : public LumoBaseMenuViewController {
public:
    // The two flags are set before the base's viewDidLoad runs, so whatever the base does there
    // already sees them.
    void viewDidLoad() override
    {
        setShowsPullToRefresh(true);
        setShowsPushToRefresh(true);
        LumoBaseMenuViewController::viewDidLoad();
    }

    // While awaitingMenu() holds, this returns without a request, which is how a screen with no
    // menu leaves the route's count at 0.
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        if (awaitingMenu())
            return;
        // The id is copied into the closure, so the request keeps the item it was made for even if
        // another one is chosen before the closure runs.
        const Json id = menuId().toJson();
        queryMenuPage(isLoadMore, [id](std::int64_t page, auto success, auto failure) {
            return LumoNetworkRequest::networkManager().getDataWithPath(
                kMenuListPath, Json{{"menuId", id}, {"pageNum", page}}, std::move(success), std::move(failure));
        });
    }

    void parseResultWithJson(const Json& json, bool isLoadMore) override
    {
        // A fresh load replaces the rows and a load more appends to them: item 1 has 10 rows after
        // page 1 and 13 after page 2.
        if (!isLoadMore)
            dataSources.clear();
        // An answer without a result counts as an empty page, so the base is still told that the
        // load is over.
        const Json result = json.is_object() && json.contains("result") ? json["result"] : Json::array();
        for (const auto& topical : result)
            dataSources.push_back(LumoThemeInfo::initWithDictionary(topical));
        // Called after the rows are in, with this page's rows rather than the whole list; called
        // earlier, the base would see the old dataSources.
        dealWithDataSource(result, isLoadMore);
    }

    long numberOfRows(kit::TableView&, long) override { return static_cast<long>(dataSources.size()); }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 44.0; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath&) override
    {
        return std::make_shared<kit::TableViewCell>();
    }

    // The ids of the rows shown.
    std::vector<long long> ids() const
    {
        // Rows of another type are skipped, so this can be shorter than rows().
        std::vector<long long> out;
        for (const auto& row : rows())
            if (auto info = std::dynamic_pointer_cast<LumoThemeInfo>(row))
                out.push_back(info->id.integerValue());
        return out;
    }
};

std::shared_ptr<LumoScrollMenuInfo> menuListItem(const char* name, long long id)
{
    auto item = std::make_shared<LumoScrollMenuInfo>();
    item->name = foundation::Text(name);
    item->id = foundation::Number(id);
    return item;
}

class MenuListTest : public ThemesTest {
protected:
    // Item 1 has 10 rows on page 1 and 3 on page 2, item 2 has 2 and 1, item 3 none; row ids are
    // item x 100 + index.
    void SetUp() override
    {
        ThemesTest::SetUp();
        // The handler reads gate on each request, so a test can set it after SetUp and still hold
        // the next answer.
        service.on("GET", kMenuListPath, [this](const net::testing::RecordedRequest& request) {
            const long long item = std::stoll(request.param("menuId"));
            const long long page = std::stoll(request.param("pageNum"));
            int count = 0;
            if (item == 1)
                count = page == 1 ? 10 : page == 2 ? 3 : 0;
            else if (item == 2)
                count = page == 1 ? 2 : page == 2 ? 1 : 0;
            Json result = Json::array();
            // The page adds 10 to the id: item 1 starts at 100, and its last row, index 2 on page
            // 2, is 100 + 10 + 2 = 112. Items never share an id, so the first id tells whose list
            // is shown.
            for (int i = 0; i < count; ++i)
                result.push_back({{"topicalId", item * 100 + (page - 1) * 10 + i}, {"topicalName", "t"}});
            auto reply = net::testing::Reply::json({{"flag", true}, {"result", result}});
            if (gate)
                return gate->hold(std::move(reply))(request);
            return reply;
        });
        screen = std::make_shared<SmallMenuScreen>();
        navigation = present(screen);
    }

    void makeMenu()
    {
        screen->createMenuViewWithMenuInfos({menuListItem("A", 1), menuListItem("B", 2), menuListItem("C", 3)});
    }

    // Waits until row count, spinner and menu are all right in the same pass. The row count alone
    // is not enough: a tap during a load is ignored, so a test that went on too early would lose
    // its next tap.
    bool shows(std::size_t rows)
    {
        return runUntil(
            [&] {
                driver::settle();
                return screen->rows().size() == rows && !screen->activityIndicatorView()->isAnimating()
                    && screen->menuView() && screen->menuView()->canTouch();
            },
            10);
    }

    // Takes the position in the menu, not the item id: index 0 is item 1. A failed assertion here
    // leaves this helper but not the calling test.
    void choose(long index)
    {
        ASSERT_TRUE(screen->menuView());
        driver::tap(*screen->menuView()->buttons().at(static_cast<std::size_t>(index)));
        driver::settle();
    }

    // When set, answers wait at it.
    std::shared_ptr<testsupport::AnswerGate> gate;
    std::shared_ptr<SmallMenuScreen> screen;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(MenuListTest, AnEmptyMenuEndsInTheEmptyStateWithoutARequest)
{
    EXPECT_EQ(screen->createMenuViewWithMenuInfos({}), nullptr);
    EXPECT_TRUE(runUntil(
        [&] {
            driver::settle();
            return !screen->noContentImageView()->isHidden() && !screen->activityIndicatorView()->isAnimating();
        },
        10));
    // The list base's own first load may come later; it asks for nothing and ends too.
    driver::settle();
    EXPECT_FALSE(screen->activityIndicatorView()->isAnimating());
    EXPECT_FALSE(screen->noContentImageView()->isHidden());
    EXPECT_FALSE(screen->menuView());
    EXPECT_EQ(service.count(kMenuListPath), 0u);
}

TEST_F(MenuListTest, TheMenuAsksForItsFirstItemOnceAndMovesTheTable)
{
    // Read before the menu exists, because making the menu moves the table down by the menu's
    // height.
    const double top = screen->tableView()->frame().minY();
    makeMenu();
    ASSERT_TRUE(shows(10));
    // One more settle gives a second, unwanted request the chance to show up in the count.
    driver::settle();
    EXPECT_EQ(service.count(kMenuListPath), 1u);
    EXPECT_EQ(service.last(kMenuListPath).param("menuId"), "1");
    EXPECT_EQ(service.last(kMenuListPath).param("pageNum"), "1");
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().minY(), top + screen->menuView()->frame().height());
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 10);
}

TEST_F(MenuListTest, TapsOnTheChosenItemOrDuringALoadDoNothing)
{
    // The gate has to be set before the menu is made, since making the menu sends the first
    // request; held there, it keeps the load running.
    gate = std::make_shared<testsupport::AnswerGate>();
    makeMenu();
    // Page 1 of A is on its way: a tap on B is ignored.
    choose(1);
    EXPECT_EQ(gate->waiting(), 1);
    EXPECT_EQ(screen->menuId().integerValue(), 1);
    gate->open();
    ASSERT_TRUE(shows(10));
    EXPECT_EQ(service.count(kMenuListPath), 1u);

    choose(0);
    driver::settle();
    EXPECT_EQ(screen->menuId().integerValue(), 1);
    EXPECT_EQ(service.count(kMenuListPath), 1u) << "the chosen item asks for nothing";
    EXPECT_EQ(screen->rows().size(), 10u);
}

TEST_F(MenuListTest, ComingBackShowsTheKeptListAndLoadingMoreGoesOnFromItsPage)
{
    makeMenu();
    ASSERT_TRUE(shows(10));
    choose(1);
    ASSERT_TRUE(shows(2));
    EXPECT_EQ(service.last(kMenuListPath).param("menuId"), "2");
    // B goes on to its page 2; A's kept page is still 1.
    screen->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(shows(3));
    EXPECT_EQ(screen->pageNumber(), 2);

    choose(0);
    ASSERT_TRUE(shows(10));
    // The three requests are A page 1, B page 1 and B page 2; coming back to A adds none.
    EXPECT_EQ(service.count(kMenuListPath), 3u) << "A comes from what was kept";
    EXPECT_EQ(screen->ids().front(), 100);

    // The screen was last on B's page 2, yet this must ask for A's page 2 and not 3, so the page
    // number has to come back together with the rows.
    screen->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(shows(13));
    EXPECT_EQ(service.count(kMenuListPath), 4u);
    EXPECT_EQ(service.last(kMenuListPath).param("menuId"), "1");
    EXPECT_EQ(service.last(kMenuListPath).param("pageNum"), "2");

    // What was kept when A was first left stays: its one page, and page 2 next.
    choose(1);
    // B was left with 2 + 1 = 3 rows, and that longer list is what was kept for it.
    ASSERT_TRUE(shows(3));
    choose(0);
    ASSERT_TRUE(shows(10));
    EXPECT_EQ(service.count(kMenuListPath), 4u);
    EXPECT_EQ(screen->pageNumber(), 1);
    screen->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(shows(13));
    EXPECT_EQ(service.last(kMenuListPath).param("pageNum"), "2");
}

TEST_F(MenuListTest, AKeptEmptyListShowsTheEmptyImageWithoutARequest)
{
    makeMenu();
    ASSERT_TRUE(shows(10));
    choose(2);
    ASSERT_TRUE(shows(0));
    EXPECT_FALSE(screen->noContentImageView()->isHidden());
    choose(0);
    ASSERT_TRUE(shows(10));
    EXPECT_TRUE(screen->noContentImageView()->isHidden());
    choose(2);
    ASSERT_TRUE(shows(0));
    driver::settle();
    EXPECT_FALSE(screen->noContentImageView()->isHidden());
    // One request for A and one for C. The second visit to C adds none, so an empty kept list must
    // not be taken for a list that was never loaded.
    EXPECT_EQ(service.count(kMenuListPath), 2u);
}

TEST_F(MenuListTest, FailedPagesKeepTheRowsAndFreeTheMenu)
{
    makeMenu();
    ASSERT_TRUE(shows(10));
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        pullAgainst(*screen, failure, kMenuListPath);
        // A fatal assertion inside pullAgainst returns from the helper alone, so the test has to
        // stop itself here.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(screen->rows().size(), 10u);
        EXPECT_TRUE(screen->menuView()->canTouch());
        // A failed load must not be announced as the end of the list.
        for (const auto& text : messages())
            EXPECT_NE(text, "无更多内容");
        restoreNetwork();
    }
}

} // namespace
