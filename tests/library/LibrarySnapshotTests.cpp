// Pictures of the materials screens as they show: the library page with its type menu open, a
// picture material's detail and the contributors ranking.
#include "tests/library/LibraryTest.h"

#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "foundations/library/LumoMySpaceMenuView.h"
#include "library/LumoGrassRootsInformationDetailsViewController.h"
#include "library/LumoGrassRootsTopViewController.h"

#include "platform/kit/lists/TableView.h"

#include <filesystem>

namespace librarytest {
namespace driver = kit::testing;
namespace {

// Drives the materials screens over scripted service answers and checks menu geometry and written
// pictures. Each snapshot test registers its answers before the screen exists, presents it, waits
// for the request and then for the parsed state, and settles pending work before the picture is
// taken. That order matters, because the fixture otherwise answers with empty lists and the
// picture would show an empty screen. A picture passes once its file is written; its content is
// not compared with a reference. The menu test takes no picture and compares list heights on two
// screen sizes.
TEST_F(LibraryTest, SnapshotOfTheLibraryWithItsMenuOpen)
{
    service.on("*", "celebrity/getClassify",
        Reply::json(page(Json::array({{{"id", 31}, {"name", "门店运营"}}, {{"id", 32}, {"name", "安全生产"}}}))));
    service.on("*", "celebrity/queryLibraryBySearch",
        Reply::json(page(Json::array({material(1, 5, "门店陈列标准图解"), material(2, 5, "叉车安全操作示范")}))));
    auto list = std::make_shared<LumoGrassRootsAllInforamtionViewController>();
    present(list);
    waitForAnswers("/celebrity/queryLibraryBySearch");
    // The answer arriving is not enough: the menu view and both rows must exist before the segment
    // is clicked.
    ASSERT_TRUE(runUntil([&] { return list->menuView() && list->rows().size() == 2; }));
    list->segmentedControl()->setSelectedSegmentIndex(0);
    list->clickSegmentedControl(*list->segmentedControl());
    // The extra tenth of a second carries the clock past the end of the opening animation, so the
    // frames checked below are final ones.
    advance(LumoMySpaceMenuView::kShowDuration + 0.1);
    driver::settle();
    ASSERT_FALSE(list->menuView()->isHidden());
    // The table ends with the page, under the filter bar.
    EXPECT_DOUBLE_EQ(list->tableView()->frame().y(), LumoGrassRootsBaseInformationViewController::kFilterBarHeight);
    EXPECT_DOUBLE_EQ(list->tableView()->frame().maxY(), list->view()->bounds().height());
    EXPECT_DOUBLE_EQ(list->menuView()->frame().maxY(), list->view()->bounds().height()) << "the menu ends with the page";
    const auto path = home() / "library_menu.png";
    ASSERT_TRUE(driver::keepSnapshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The type menu (ten entries) is longer than 0.6 of the page: it stops at the last whole row
// that fits, so no entry is cut where the dimmed part begins. The short menus keep their rows.
TEST_F(LibraryTest, MenuListsEndOnAWholeRow)
{
    // Heights are whole 44-point rows within 0.6 of the page, which is 64 points shorter than the
    // screen. On 375 x 667 the limit is 361.8, so eight of the ten types fit (352). On 320 x 480
    // the limit is 249.6, so types and sort orders both stop at five rows (220), since six would
    // need 264.
    struct Case {
        kit::Size screen;
        double typeListHeight;
        double sortListHeight;
    } cases[] = {
        {{375, 667}, 8 * 44.0, 6 * 44.0}, // 0.6 of 603 is 361.8: the six sort orders fit
        {{320, 480}, 5 * 44.0, 5 * 44.0}, // 0.6 of 416 is 249.6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.height);
        auto list = std::make_shared<LumoGrassRootsAllInforamtionViewController>();
        present(list, c.screen);
        ASSERT_TRUE(runUntil([&] { return list->menuView() && list->menuLists().size() == 4; }));
        const auto& lists = list->menuLists();
        EXPECT_DOUBLE_EQ(lists[0]->view()->frame().height(), c.typeListHeight);
        EXPECT_DOUBLE_EQ(lists[2]->view()->frame().height(), c.sortListHeight);
        // Three rows take 132 points, below both limits, so this list keeps its full height on
        // either screen.
        EXPECT_DOUBLE_EQ(lists[3]->view()->frame().height(), 3 * 44.0);
    }
}

TEST_F(LibraryTest, SnapshotOfAPictureMaterialsDetail)
{
    service.on("*", "celebrity/getDetailLibraryVo",
        Reply::json({{"flag", true},
            {"result",
                {{"libraryId", 9}, {"title", "门店陈列标准图解"}, {"resTypeId", 2}, {"ossState", 1}, {"resUrl", ""},
                    {"minDescription", "一张图看懂货架、端架和价签的陈列要求。"},
                    {"description", "主通道货架按上轻下重摆放，端架只放当季主推商品。"}, {"appraiseNum", 23},
                    {"obtainCoin", 6}, {"creator", {{"userId", 7}, {"nickName", "王芳"}, {"realName", "王芳"}}}}}}));
    auto screen = LumoGrassRootsInformationDetailsViewController::initWithArguments({{"libraryId", 9}});
    // The detail is pushed above a plain root controller, so it shows inside a navigation stack.
    present(std::make_shared<kit::ViewController>())->pushViewController(screen, false);
    waitForAnswers("/celebrity/getDetailLibraryVo");
    ASSERT_TRUE(runUntil([&] { return screen->detailsHeaderView() != nullptr; }));
    driver::settle();
    const auto path = home() / "library_picture_detail.png";
    ASSERT_TRUE(driver::keepSnapshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(LibraryTest, SnapshotOfTheRanking)
{
    Json rows = Json::array();
    const char* names[] = {"王芳", "刘强", "陈静", "赵磊", "孙丽"};
    // Share counts fall by four per row (26, 22, 18, 14, 10) and the sex value alternates 1, 2, so
    // neighbouring rows differ in the picture.
    for (int i = 0; i < 5; ++i)
        rows.push_back({{"id", i + 1}, {"shareCount", 26 - 4 * i}, {"user", {{"nickName", names[i]}, {"sex", i % 2 + 1}}}});
    service.on("*", "celebrity/queryCelebrity", Reply::json(page(rows)));
    auto ranking = std::make_shared<LumoGrassRootsTopViewController>();
    present(ranking);
    waitForAnswers("/celebrity/queryCelebrity");
    ASSERT_TRUE(runUntil([&] { return ranking->rows().size() == 5; }));
    driver::settle();
    const auto path = home() / "library_ranking.png";
    ASSERT_TRUE(driver::keepSnapshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace librarytest
