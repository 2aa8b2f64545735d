// The workbench tab and its shortcut grid: the server's shortcuts of the fixed table in the
// server's order, the red counts asked for on every appearance, and a tap opening the code's page.
#include "tests/workbench/WorkbenchTest.h"

#include "workbench/home/LumoWorkbenchHomeCell.h"
#include "workbench/home/LumoWorkbenchModuleViewController.h"
#include "workbench/home/LumoWorkbenchViewController.h"
#include "workbench/lists/LumoBaseWorkbenchSegmentedPageViewController.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

#include <gtest/gtest.h>

namespace workbenchtest {
namespace {

// Opens the workbench tab inside a navigation controller and hands the tests its first child page,
// the grid. The tab and the navigation stay in members, because the tests push a page from a tile,
// pop it again and watch what the return to the grid triggers.
class WorkbenchGridTest : public WorkbenchTest {
protected:
    // Gives null when the tab has no child pages or the first is not a grid, so callers assert on
    // the result before using it. A work module has to be configured before this call, since the
    // grid takes its shortcuts from there.
    std::shared_ptr<LumoWorkbenchModuleViewController> openGrid()
    {
        root_ = std::make_shared<LumoWorkbenchViewController>();
        navigation_ = present(root_);
        if (root_->viewControllers().empty())
            return nullptr;
        return std::dynamic_pointer_cast<LumoWorkbenchModuleViewController>(root_->viewControllers().front());
    }

    // Gives null when the item has no cell at the moment. The pointer does not own the cell, so it
    // is fetched anew after anything that may reload the grid.
    LumoWorkbenchHomeCell* tile(LumoWorkbenchModuleViewController& grid, long item)
    {
        return dynamic_cast<LumoWorkbenchHomeCell*>(grid.collectionView()->cellForItem(kit::IndexPath::forItem(item, 0)).get());
    }

    std::shared_ptr<LumoWorkbenchViewController> root_;
    std::shared_ptr<kit::NavigationController> navigation_;
};

// Configures three codes of which the last is not in the fixed table, so two tiles remain, in the
// order the server gave them.
TEST_F(WorkbenchGridTest, TheServersShortcutsOfTheTableInItsOrderWithTheirCounts)
{
    useWorkModule(workModule({"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DMXC", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_GZBG",
                                 "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_XYZ"},
        {"巡店", "工作报告", "未知"}));
    // The report tile shows the sum 2 + 1 = 3 in one badge. The patrol tile gets none.
    service.on("GET", kCountPath, Reply::json({{"flag", true}, {"result", {{"18", 2}, {"20", 1}, {"15", 0}}}}));
    auto grid = openGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(root_->navigationItem().title(), "工作平台");
    ASSERT_EQ(grid->modulePageConfgs().size(), 2u);
    ASSERT_TRUE(settleUntil([&] { return grid->itemVo() != nullptr; }));
    const std::tuple<const char*, const char*, const char*> expected[] = {
        {"巡店", "巡店汇报与安排", ""}, {"工作报告", "日报周报月报", "3"}};
    for (long k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        auto* cell = tile(*grid, k);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->text(), std::get<0>(expected[k]));
        EXPECT_EQ(cell->contentLabel()->text(), std::get<1>(expected[k]));
        EXPECT_EQ(cell->redLabel()->text(), std::get<2>(expected[k]));
        // The dereference looks at the first character of the expected text: an empty text stands
        // for a hidden badge, any other for a visible one.
        EXPECT_EQ(cell->redLabel()->alpha(), *std::get<2>(expected[k]) ? 1 : 0);
        // Two tiles share the width of 375, which gives 187.5 each.
        EXPECT_EQ(cell->frame().size, kit::Size(375.0 / 2, 103));
        EXPECT_EQ(cell->logoImageView()->frame(), kit::Rect(21, 31, 41, 41));
    }
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "workbench-grid.png"));
    const auto request = service.last(kCountPath);
    EXPECT_EQ(request.param("userId"), "42");
    EXPECT_EQ(request.param("orgId"), "9");

    // A later answer without the sum's keys removes the badge; each appearance asks again.
    service.on("GET", kCountPath, Reply::json({{"flag", true}, {"result", Json::object()}}));
    // The tile opens a page with two lists that load at once, so both need an answer ready before
    // the tap.
    service.on("POST", kReceivedPath, Reply::json(answer(Json::array())));
    service.on("POST", kSentPath, Reply::json(answer(Json::array())));
    ASSERT_TRUE(kit::testing::tap(*tile(*grid, 0)));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    const auto pushed = navigation_->topViewController();
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoWorkbenchStorePatrolViewController>(pushed));
    EXPECT_EQ(pushed->navigationItem().title(), "巡店");
    // Popping makes the grid appear again, and that is what causes the second count request.
    navigation_->popViewController(false);
    ASSERT_TRUE(settleUntil([&] { return service.count(kCountPath) == 2; }));
    // The tile is looked up on each poll, as the new counts may replace its cell. Tile 1 is the
    // one that had a badge to lose.
    ASSERT_TRUE(settleUntil([&] { return tile(*grid, 1) && tile(*grid, 1)->redLabel()->alpha() == 0; }));
}

// Covers two kinds of nothing: a module whose group is empty still yields a grid that asks for its
// counts, and a missing configuration yields an empty list of shortcuts.
TEST_F(WorkbenchGridTest, AGroupWithoutShortcutsOrNoModuleGivesAnEmptyGrid)
{
    service.on("GET", kCountPath, Reply::json({{"flag", true}, {"result", Json::object()}}));
    useWorkModule(workModule({}, {}));
    auto grid = openGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->collectionView()->numberOfItems(0), 0);
    EXPECT_TRUE(service.waitForRequests(kCountPath, 1));

    LumoConfig::sharedConfig().setAppConfig(nullptr);
    // A controller that was not presented is enough here, as the shortcuts are worked out from the
    // shared configuration on request.
    EXPECT_TRUE(LumoWorkbenchModuleViewController().modulePageConfgs().empty());
}

} // namespace
} // namespace workbenchtest
