// The theme lists against the fake learning service: each list's request, the count bar, paging,
// empty pages, the rows of a topical list, a tile opening the details, and failed answers.
#include "tests/themes/ThemesTest.h"

#include "themes/LumoBaseThemeViewController.h"
#include "themes/LumoCourseMoreThemeViewController.h"
#include "themes/LumoMoreThemeViewController.h"
#include "themes/LumoThemeDetailsViewController.h"

#include "foundations/themes/LumoThemeCell.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"

#include <gmock/gmock.h>

namespace {

using namespace themestest;
namespace driver = kit::testing;

// The kind of list decides the operation: the base list asks for all topicals, the list of a
// series asks for that series, and the list opened from the course page asks for suggestions.
constexpr const char* kAllPath = "newTopical/getTopicalLs";
constexpr const char* kSeriesPath = "newTopical/getSeriesTopicalLs";
constexpr const char* kSuggestPath = "newTopical/getMoreSuggestTopicalLs";

// A null id leaves the key out of the dictionary instead of storing null in it, which gives a
// series that has a name but cannot be asked for.
std::shared_ptr<LumoThemeSeriesInfo> series(Json id)
{
    Json dictionary = {{"seriesName", "管理系列"}};
    if (!id.is_null())
        dictionary["seriesId"] = id;
    return std::make_shared<LumoThemeSeriesInfo>(dictionary);
}

// A test registers its answer, makes a list and sets its options, and only then calls open, which
// presents the list and so starts the first load. Later loads are started by hand with
// reloadTableViewDataSourceIsLoadMore, where true adds a page and false replaces the rows.
class ThemeListTest : public ThemesTest {
protected:
    // The template hands back the list under its own type, so callers still reach its own members.
    // Unlike the details tests' helper it registers no answer: that has to be done before the
    // call, for the same path.
    template <class List>
    std::shared_ptr<List> open(std::shared_ptr<List> list, const std::string& path)
    {
        navigation = present(list);
        waitForPage(*list, path);
        return list;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(ThemeListTest, EachListAsksWithItsOperationAndKeys)
{
    struct Case {
        const char* name;
        // A function and not a finished list, so that each list is made in its own round, after
        // the person group is stored and the log is emptied.
        std::function<std::shared_ptr<LumoBaseThemeViewController>()> make;
        const char* path;
        // Only the pairs named in a case are checked. A key that must not be sent has to stand in
        // the list of absent keys, as other extra keys go unnoticed.
        std::vector<std::pair<std::string, std::string>> params;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"all topicals",
            [] {
                // The filter is set before the list is presented, because presenting it sends the
                // request that must carry the filter.
                auto list = LumoBaseThemeViewController::initWithInterfaceType(2);
                list->requestParam = foundation::Text("hot");
                return list;
            },
            kAllPath, {{"type", "1"}, {"pageNum", "1"}, {"pageSize", "9999"}, {"reqParam", "hot"}, {"personGrpId", "8"}},
            {}},
        {"all topicals, no filter", [] { return LumoBaseThemeViewController::initWithInterfaceType(1); }, kAllPath,
            {{"type", "1"}}, {"reqParam"}},
        {"a series",
            [] {
                return std::static_pointer_cast<LumoBaseThemeViewController>(
                    LumoMoreThemeViewController::initWithInterfaceType(2, series(31)));
            },
            kSeriesPath, {{"seriesId", "31"}, {"topicalColumnType", "2"}, {"pageNum", "1"}, {"pageSize", "10"}}, {}},
        {"course page suggestions",
            [] {
                // Type 3 sends no topicalColumnType, while the same list with type 2 sends it as
                // 2. The next case checks that other side.
                return std::static_pointer_cast<LumoBaseThemeViewController>(
                    LumoCourseMoreThemeViewController::initWithInterfaceType(3));
            },
            kSuggestPath, {{"pageNum", "1"}, {"pageSize", "10"}, {"personGrpId", "8"}}, {"topicalColumnType"}},
        {"suggestions of columns",
            [] {
                return std::static_pointer_cast<LumoBaseThemeViewController>(
                    LumoCourseMoreThemeViewController::initWithInterfaceType(2));
            },
            kSuggestPath, {{"topicalColumnType", "2"}}, {}},
    };
    storePersonGroup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        service.on("GET", c.path, Reply::json(topicalsPage(1, 2, 2)));
        open(c.make(), c.path);
        const auto request = service.last(c.path);
        for (const auto& [key, value] : c.params)
            EXPECT_EQ(request.param(key), value) << key;
        // The raw query is searched for the key with its equals sign, because reading the
        // parameter would give empty text both for a missing key and for an empty one.
        for (const auto& key : c.absent)
            EXPECT_EQ(request.query.find(key + "="), std::string::npos) << key;
    }
}

TEST_F(ThemeListTest, TheCountComesFromSizeAndStaysWhenAbsent)
{
    // The arguments are the first topical id, the number of topicals on this page and the total in
    // the answer. Here a page of 10 reports a total of 23, so the bar cannot have counted the
    // rows.
    service.on("GET", kSuggestPath, Reply::json(topicalsPage(1, 10, 23)));
    auto list = LumoCourseMoreThemeViewController::initWithInterfaceType(3);
    // A count known beforehand is set before opening; the 23 from the first answer has to take its
    // place.
    list->themesCount = 4;
    open(list, kSuggestPath);
    ASSERT_TRUE(list->headerView());
    EXPECT_EQ(list->headerView()->count(), 23);
    // The table starts under the bar.
    EXPECT_DOUBLE_EQ(list->tableView()->frame().minY(), LumoThemeCountHeaderView::kHeight);

    // The third argument is left out, so this page carries no total and the bar must go on showing
    // 23. The ids go on from 11, where the first page ended.
    service.on("GET", kSuggestPath, Reply::json(topicalsPage(11, 3)));
    list->reloadTableViewDataSourceIsLoadMore(true);
    // The number is the total of requests on this path since the test began, not those since the
    // last load.
    waitForPage(*list, kSuggestPath, 2);
    EXPECT_TRUE(runUntil([&] { return list->themeInfos().size() == 13; }, 10));
    EXPECT_EQ(service.last(kSuggestPath).param("pageNum"), "2");
    EXPECT_EQ(list->headerView()->count(), 23);
    EXPECT_EQ(list->themeInfos().size(), 13u);
    // Two tiles share a row: 13 topicals fill six rows and leave one tile for a seventh.
    EXPECT_EQ(list->tableView()->numberOfRows(0), 7);

    // A refresh replaces the list.
    service.on("GET", kSuggestPath, Reply::json(topicalsPage(50, 1, 1)));
    list->reloadTableViewDataSourceIsLoadMore(false);
    waitForPage(*list, kSuggestPath, 3);
    // The size falls from 13 to 1 only if the refresh drops the old pages. This answer has a total
    // again, so the count goes from 23 to 1 as well.
    EXPECT_TRUE(runUntil([&] { return list->themeInfos().size() == 1; }, 10));
    EXPECT_EQ(list->headerView()->count(), 1);
}

TEST_F(ThemeListTest, HiddenCountBarLeavesTheTableAtTheTop)
{
    service.on("GET", kSuggestPath, Reply::json(topicalsPage(1, 3, 3)));
    auto list = LumoCourseMoreThemeViewController::initWithInterfaceType(3);
    // Must be set before open, since the bar and the place of the table are checked right after
    // the first load.
    list->hidesHeaderView = true;
    open(list, kSuggestPath);
    EXPECT_FALSE(list->headerView());
    EXPECT_DOUBLE_EQ(list->tableView()->frame().minY(), 0);
    EXPECT_EQ(driver::findText("3"), nullptr);
}

TEST_F(ThemeListTest, RowsByType)
{
    struct Case {
        unsigned long long type;
        int topicals;
        long rows;
    };
    // Types 3 and 2 put two tiles in a row, so 7 topicals need 4 rows and 4 need 2. Type 1 puts
    // the whole page into one row, and with no topicals even that row is missing.
    const Case cases[] = {{3, 7, 4}, {2, 4, 2}, {1, 7, 1}, {1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.topicals << " topicals");
        service.clearLog();
        service.on("GET", kSuggestPath, Reply::json(topicalsPage(1, c.topicals, c.topicals)));
        auto list = open(LumoCourseMoreThemeViewController::initWithInterfaceType(c.type), kSuggestPath);
        EXPECT_EQ(list->tableView()->numberOfRows(0), c.rows);
        if (c.rows > 0) {
            auto cell = std::dynamic_pointer_cast<LumoThemeCell>(list->tableView()->cellForRow({0, c.rows - 1}));
            ASSERT_TRUE(cell);
            // The last row holds what the full rows before it leave over: 7 - 2 * 3 = 1 tile for
            // type 3 and 4 - 2 * 1 = 2 for type 2. For type 1 it is all 7.
            const std::size_t lastTiles = c.type == 1 ? static_cast<std::size_t>(c.topicals)
                                                      : static_cast<std::size_t>(c.topicals - 2 * (c.rows - 1));
            EXPECT_EQ(cell->tiles().size(), lastTiles);
        }
        // An empty first page shows the empty-content picture.
        EXPECT_EQ(list->noContentImageView() && !list->noContentImageView()->isHidden()
                && list->noContentImageView()->superview(),
            c.topicals == 0);
    }
}

TEST_F(ThemeListTest, ASeriesWithoutIdAsksNothingAndShowsTheEmptyList)
{
    // open is not used here, as it waits for a request on the path and this list must send none.
    auto list = LumoMoreThemeViewController::initWithInterfaceType(2, series(nullptr));
    navigation = present(list);
    // The first load runs on a queue of its own: wait for its step, not for a spinner it may not
    // have started yet.
    const bool empty = runUntil([&] {
        driver::settle();
        return list->noContentImageView() && !list->noContentImageView()->isHidden();
    });
    EXPECT_TRUE(empty) << "the empty state does not show";
    EXPECT_TRUE(loadingEnds(*list));
    // Counted only after the load has ended, so that a request sent late in the load would still
    // be noticed.
    EXPECT_EQ(service.count(kSeriesPath), 0u);
    EXPECT_EQ(list->title(), "管理系列");
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
}

TEST_F(ThemeListTest, AnEmptyFurtherPageEndsLoadingAndKeepsTheRows)
{
    service.on("GET", kSeriesPath, Reply::json(topicalsPage(1, 10, 10)));
    auto list = open(LumoMoreThemeViewController::initWithInterfaceType(2, series(31)), kSeriesPath);
    // The answer is exchanged before the next page is asked for, or the request would get the
    // first ten topicals again.
    service.on("GET", kSeriesPath, Reply::json(topicalsPage(1, 0)));
    list->reloadTableViewDataSourceIsLoadMore(true);
    EXPECT_TRUE(service.waitForRequests(kSeriesPath, 2, 10));
    // The list's size does not change here, so it cannot show that the answer has arrived. The
    // message can, and the row checks below have to wait for it.
    EXPECT_TRUE(runUntil([] { return !uitest::ScreenTest::messages().empty(); }, 10));
    EXPECT_THAT(messages(), ::testing::Contains(std::string("无更多内容")));
    EXPECT_EQ(list->themeInfos().size(), 10u);
    // The ten topicals kept from the first page make five rows of two.
    EXPECT_EQ(list->tableView()->numberOfRows(0), 5);
}

TEST_F(ThemeListTest, ATileOpensTheThemeDetails)
{
    // The ids start at 5, so the second tile is theme 6. The list's type, 2, has to go on to the
    // details page along with the id.
    service.on("GET", kSeriesPath, Reply::json(topicalsPage(5, 2, 2)));
    auto list = open(LumoMoreThemeViewController::initWithInterfaceType(2, series(31)), kSeriesPath);
    auto cell = std::dynamic_pointer_cast<LumoThemeCell>(list->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->tiles().size(), 2u);
    ASSERT_TRUE(driver::tap(*cell->tiles()[1]));
    advance(1);
    auto details = std::dynamic_pointer_cast<LumoThemeDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->themeId.integerValue(), 6);
    EXPECT_EQ(details->interfaceType, 2u);
}

TEST_F(ThemeListTest, TheMakerTableMakesTheDetailsAndTheCoursePageList)
{
    auto details = std::dynamic_pointer_cast<LumoThemeDetailsViewController>(
        LumoScreenMakers::makeScreen("LumoThemeDetailsViewController", {{"interfaceType", 0}, {"themeId", 12}}));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->themeId.integerValue(), 12);
    EXPECT_EQ(details->interfaceType, 0u);
    // The theme id is required: without it the maker gives no screen at all, so a caller has to be
    // ready for null.
    EXPECT_FALSE(LumoScreenMakers::makeScreen("LumoThemeDetailsViewController", {{"interfaceType", 0}}));
    auto more = std::dynamic_pointer_cast<LumoCourseMoreThemeViewController>(
        LumoScreenMakers::makeScreen("LumoCourseMoreThemeViewController", {{"interfaceType", 3}}));
    ASSERT_TRUE(more);
    EXPECT_EQ(more->interfaceType, 3u);
}

TEST_F(ThemeListTest, FailedAnswersEndTheLoadAndKeepTheRows)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        service.clearLog();
        // Each round needs a good load first, because the path still answers with the failure
        // arranged in the round before. The failure is arranged only once the four topicals are
        // in.
        service.on("GET", kSeriesPath, Reply::json(topicalsPage(1, 4, 4)));
        auto list = open(LumoMoreThemeViewController::initWithInterfaceType(2, series(31)), kSeriesPath);
        ASSERT_EQ(list->themeInfos().size(), 4u);
        failure.arrange(service, kSeriesPath);
        list->reloadTableViewDataSourceIsLoadMore(false);
        if (std::string(failure.name) != "no network") {
            ASSERT_TRUE(service.waitForRequests(kSeriesPath, 2, 10));
        }
        failureEnds(failure);
        EXPECT_TRUE(loadingEnds(*list));
        advance(3);
        driver::settle();
        // A refresh replaces the rows when it succeeds, so this checks that the old ones are not
        // thrown away before a good answer is there. Four topicals make two rows, and the count
        // stays at 4.
        EXPECT_EQ(list->themeInfos().size(), 4u);
        EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
        EXPECT_EQ(list->headerView()->count(), 4);
        for (const auto& text : messages())
            EXPECT_NE(text, "无更多内容");
        // Both settings are shared beyond this list and have to be back in place before the next
        // round loads its good page.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        advance(5);
    }
}

} // namespace
