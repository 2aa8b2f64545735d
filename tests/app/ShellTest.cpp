/*
 * Builds a resource folder of its own under the test's home before each test and points the
 * application at it. Pictures and strings are links to the shipped folders, so writing through
 * them would change the originals, while the configuration is a real copy that restoreConfigs()
 * can renew at any time. The base set-up has to run first because it provides the home.
 */
#include "tests/app/ShellTest.h"

#include "app/common/LumoShellHooks.h"
#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Screen.h"

namespace fs = std::filesystem;

void ShellTest::SetUp()
{
    KitTest::SetUp();
    resources_ = home() / "bundle";
    fs::create_directories(resources_);
    for (const char* folder : {"images", "strings"})
        fs::create_directory_symlink(fs::path(LUMO_RESOURCE_DIR) / folder, resources_ / folder);
    restoreConfigs();
    foundation::AppFolders::setResources(resources_);
    LumoShellHooks::setWindowProvider({});
    LumoShellHooks::setNickNameIndexProvider({});
}

void ShellTest::TearDown()
{
    LumoShellHooks::setWindowProvider({});
    LumoShellHooks::setNickNameIndexProvider({});
    KitTest::TearDown();
}

void ShellTest::restoreConfigs()
{
    fs::remove_all(configs());
    fs::create_directories(configs());
    fs::copy(LUMO_TEST_CONFIGS_DIR, configs(), fs::copy_options::recursive);
}

std::shared_ptr<LumoLocalConfig> ShellTest::installLocalConfig()
{
    auto config = std::make_shared<LumoLocalConfig>();
    LumoConfig::sharedConfig().setLocalConfig(config);
    return config;
}

void ShellTest::setScreenHeight(double height)
{
    // A height of 736 gets width 414, heights up to 568 get 320, and others, such as 667, get 375.
    kit::Screen::main().setSize({height == 736 ? 414.0 : height <= 568 ? 320.0 : 375.0, height});
}
