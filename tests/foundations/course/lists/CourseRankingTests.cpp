// The course ranking page and its three rankings against the fake service: segments in order
// and 80 wide, each ranking's request, title and style, and ranked rows made for each index.
#include "tests/api/RequestTest.h"
#include "tests/login/LoginTest.h"

#include "foundations/course/lists/LumoBaseThemeCourseViewController.h"
#include "foundations/course/lists/LumoThemeCourseCell.h"

#include "platform/kit/Label.h"
#include "platform/kit/lists/TableView.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;

// All three paths answer with the same five rows, so any difference between the rankings comes
// from the screens and not from the data.
class CourseRankingTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        Json rows = Json::array();
        // The comment numbers fall from 9 to 5, as in a ranking that the service has already
        // sorted.
        for (int id = 1; id <= 5; ++id)
            rows.push_back({{"courseId", id}, {"title", "课程" + std::to_string(id)}, {"commentNum", 10 - id}});
        for (const char* path : {"search/searchMorestCommentNum", "search/searchMorestFavoriteNum",
                 "search/searchMorestAppraise"})
            service.on("GET", path, testsupport::Reply::json({{"flag", true}, {"result", rows}}));
    }
};

TEST_F(CourseRankingTest, ThePageShowsTheThreeRankingsInOrder)
{
    auto page = std::make_shared<LumoCourseRankingViewController>();
    present(page);
    EXPECT_THAT(page->segmentedItems(), ::testing::ElementsAre("评论榜", "收藏榜", "点赞榜"));
    EXPECT_THAT(page->pageCodes(),
        ::testing::ElementsAre("FUN_CONFIG_COMMENTCOURSE", "FUN_CONFIG_FAVORITECOURSE", "FUN_CONFIG_APPRAISECOURSE"));
    ASSERT_EQ(page->viewControllers().size(), 3u);
    // Three segments of 80 make 240, whatever the lengths of their titles.
    EXPECT_DOUBLE_EQ(page->segmentedControl()->frame().width(), 3 * 80);
}

TEST_F(CourseRankingTest, EachRankingAsksItsPathInPagesOfTen)
{
    struct Case {
        std::shared_ptr<LumoBaseThemeCourseViewController> screen;
        const char* path;
        const char* title;
        unsigned long style;
    };
    // The style number also tells the three rankings apart in their cells, so it is checked
    // together with the path and title.
    const Case cases[] = {
        {std::make_shared<LumoMostCommentCourseViewController>(), "search/searchMorestCommentNum", "评论最多", 1},
        {std::make_shared<LumoMostFavoriteCourseViewController>(), "search/searchMorestFavoriteNum", "收藏最多", 2},
        {std::make_shared<LumoMostAppraiseCourseViewController>(), "search/searchMorestAppraise", "点赞最多", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        service.clearLog();
        // The screens are shown one after another. Each is waited for by its own path, then by its
        // rows, because a sent request does not mean a filled list.
        present(c.screen);
        ASSERT_TRUE(service.waitForRequests(c.path));
        ASSERT_TRUE(runUntil([&] { return c.screen->courseInfos.size() == 5; }));
        const auto query = apitest::decodedQuery(service.last(c.path).query);
        EXPECT_EQ(query.at("pageSize"), "10");
        EXPECT_EQ(query.at("pageNum"), "1");
        EXPECT_EQ(c.screen->title(), c.title);
        EXPECT_EQ(c.screen->cellStyle, c.style);
        EXPECT_TRUE(c.screen->showsRanking);
        auto& table = *c.screen->tableView();
        auto first = std::dynamic_pointer_cast<LumoThemeCourseCell>(c.screen->cellForRow(table, {0, 0}));
        auto fourth = std::dynamic_pointer_cast<LumoThemeCourseCell>(c.screen->cellForRow(table, {0, 3}));
        ASSERT_TRUE(first && fourth);
        // The variable first keeps the earlier cell alive, so the second cannot reuse its address
        // and the comparison is sound.
        EXPECT_NE(first, c.screen->cellForRow(table, {0, 0})) << "a new row each time";
        EXPECT_EQ(first->badgeLabel()->text(), "1");
        // The badge is the row index plus one: index 3 shows 4. It goes beyond the top three, so
        // the later places are numbered too.
        EXPECT_EQ(fourth->badgeLabel()->text(), "4");
        // Index 4 is the last of the five rows and is half a point lower than the first.
        EXPECT_EQ(c.screen->heightForRow(table, {0, 4}), 87.5);
        EXPECT_EQ(c.screen->heightForRow(table, {0, 0}), 88);
    }
}

} // namespace
