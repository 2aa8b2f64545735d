/*
 * Checks that the theme colour is read from the shared configuration's current first page: a page
 * with a green theme turns it green, and taking the page away ends that.
 */
#include "ui/views/LumoKitStyle.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoThemeConfig.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

namespace {

class KitStyleTest : public testsupport::AppTest {};

TEST_F(KitStyleTest, ThemeColourFollowsTheFirstPage)
{
    auto& config = LumoConfig::sharedConfig();
    auto firstPage = std::make_shared<LumoFirstPageConfig>();
    firstPage->themeConfig = std::make_shared<LumoThemeConfig>(foundation::Json{{"themeValue", "#00FF00"}});
    config.setFirstPageConfig(firstPage);
    EXPECT_EQ(LumoKitStyle::themeColor(), graphics::Color::rgb(0, 255, 0));
    // Also clears the process-wide configuration for later tests.
    config.setFirstPageConfig(nullptr);
    EXPECT_NE(LumoKitStyle::themeColor(), graphics::Color::rgb(0, 255, 0));
}

} // namespace
