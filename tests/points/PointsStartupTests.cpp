// What lower folders reach by name: the rankings and the points overview through the registry's
// function codes, and the coin page through its maker with its address and title.
#include "points/LumoIntegralMainViewController.h"
#include "points/LumoMyVirtualCoinViewController.h"
#include "points/RankingViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"

#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

namespace {

class PointsStartupTest : public kit::testing::KitTest { };

TEST_F(PointsStartupTest, TheScreensAreReachedByNameAndByFunctionCode)
{
    const auto& registry = LumoConfig::sharedConfig().entranceConfig();
    EXPECT_TRUE(std::dynamic_pointer_cast<RankingViewController>(
        registry.viewControllerByModuleCode(foundation::Text("FUN_MINE_PAGE_STUDY_RANK"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoIntegralMainViewController>(
        registry.viewControllerByModuleCode(foundation::Text("FUN_MINE_PAGE_STUDY_INTEGRAL"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<RankingViewController>(
        LumoScreenMakers::makeScreen("RankingViewController", foundation::Json::object())));

    auto page = std::dynamic_pointer_cast<LumoMyVirtualCoinViewController>(LumoScreenMakers::makeScreen(
        "LumoMyVirtualCoinViewController", {{"urlString", "https://learn.example.com/wx/member-currency.html"},
                                               {"title", "我的金币"}}));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->urlstr(), "https://learn.example.com/wx/member-currency.html");
    EXPECT_EQ(page->title(), "我的金币");
}

} // namespace
