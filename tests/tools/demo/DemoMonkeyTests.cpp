// The monkey over the demo gallery with a fixed seed: 2,000 events over the gallery's screens
// against the demo service, each screen put back for the walk to go on, without a failed check.
#include "tools/demo/DemoMonkey.h"
#include "tests/tools/demo/DemoWalkTest.h"
#include "tools/demo/DemoService.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalApiKeyConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/kit/Application.h"
#include "platform/kit/web/WebView.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/outside/ShareClient.h"

#include <gtest/gtest.h>

namespace {

class DemoMonkeyTest : public DemoWalkTest { };

TEST_F(DemoMonkeyTest, TwoThousandEventsOverTheGalleryWithAFixedSeed)
{
    if (!kit::WebView::engineAvailable())
        GTEST_SKIP() << "the web page needs an X display: set DISPLAY or run through tools/with-display.sh";
    DemoMonkey::Options options;
    options.seed = 20260;
    options.events = 2000;
    options.startup = false;
    options.trailFile = home() / "trail.txt";
    DemoMonkey monkey(options);
    const auto result = monkey.run(service_, home() / "monkey");
    EXPECT_TRUE(result.passed) << result.report;
    EXPECT_GE(result.events, 2000);
    EXPECT_GT(result.screens.size(), 20u);
    EXPECT_TRUE(kit::Application::shared().windows().empty()) << "the walk leaves no window behind";
}

} // namespace
