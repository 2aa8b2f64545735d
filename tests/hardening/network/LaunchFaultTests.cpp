// Launching a signed-in client while the first-page request fails in every way. With the
// network up the client says why in one message and closes after the launch picture, as it does
// without a configuration; with the network gone mid-request it goes on from the configuration
// the earlier launch kept to the tab bar. Either way the session stays, no spinner is left, and
// the next launch takes the new first page.
#include "tests/app/ConfigReplies.h"
#include "tests/hardening/network/FaultTest.h"

#include "shell/AppDelegate.h"
#include "shell/LumoClient.h"
#include "shell/LumoEntrancePage.h"
#include "shell/LumoTabBarController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/common/LumoShellHooks.h"
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoBeaconManager.h"
#include "foundations/course/records/LumoCourseReadState.h"
#include "storage/LumoUserDefaults.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/outside/StandIns.h"

namespace {

using foundation::Json;
using testsupport::Reply;
using testsupport::ServiceFault;

constexpr const char* kLaunchFirstPagePath = "newSvcconf/firstPage";
constexpr const char* kLaunchModulePath = "newSvcconf/moduleConfig";
constexpr const char* kLaunchVersionPath = "version/queryVersion";
constexpr const char* kLaunchPushPath = "heartBeat/ios/DailyCheckIn/V1";

const Json& launchModules()
{
    static const Json modules = {{"flag", true},
        {"result",
            Json::array({{{"moduleCode", "MODEL_CONFIG_STUDY"}, {"moduleName", "学习"}},
                {{"moduleCode", "MODEL_CONFIG_MINE"}, {"moduleName", "我的"}}})}};
    return modules;
}

Reply launchFirstPage(const std::string& name)
{
    Json page = configreplies::kFirstPage;
    page["result"]["newOrgInfoVo"]["name"] = name;
    return Reply::json(page);
}

class LaunchFaultTest : public faulttest::FaultTest, public ::testing::WithParamInterface<ServiceFault> {
protected:
    void SetUp() override
    {
        faulttest::FaultTest::SetUp();
        outside::resetStandIns();
        devices::AudioSession::shared().reset();
        kit::Screen::main().setSize({375, 667});
        auto local = LumoConfig::sharedConfig().localConfig();
        local->localServerConfig->appCode = "corp";
        for (const char* name : {LumoEntrancePage::kKestrumEntrance, LumoEntrancePage::kStandardEntrance,
                 LumoEntrancePage::kEnterpriseVerify})
            LumoScreenMakers::setScreenMaker(name, [](const Json&) { return std::make_shared<kit::ViewController>(); });
        LumoBeaconManager::setShareIbeaconManager(std::make_shared<LumoBeaconManager>());
        service.on("GET", kLaunchModulePath, Reply::json(launchModules()));
        service.on("GET", kLaunchVersionPath, Reply::json({{"hasNewVersion", false}}));
        service.on("POST", kLaunchPushPath, Reply::json({{"flag", true}}));
        foundation::registerClasses<LumoCourseReadState>();
        // The earlier launch kept the configuration, and the user is signed in.
        LumoUserDefaults::setArchivedObject(
            foundation::Value::fromJson(configreplies::kFirstPage), LumoUserDefaults::kFirstPageConfig);
        LumoUserDefaults::setArchivedObject(foundation::Value::fromJson(launchModules()), LumoUserDefaults::kModuleConfig);
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = foundation::Number(42);
        session->authToken = "auth";
        session->accessToken = "access";
        session->save();
    }

    void TearDown() override
    {
        delegate.reset();
        LumoBeaconManager::setShareIbeaconManager(nullptr);
        LumoShellHooks::setAdvertGate({});
        LumoShellHooks::removeSessionEndHooks();
        LumoScreenMakers::reset();
        outside::resetStandIns();
        devices::AudioSession::shared().reset();
        faulttest::FaultTest::TearDown();
    }

    static bool atTabBar()
    {
        const auto window = kit::Application::shared().mainWindow();
        return window && dynamic_cast<LumoTabBarController*>(window->rootViewController().get());
    }

    // Launches and runs until the first-page request is answered and the launch has come to rest.
    void launch(std::size_t firstPageRequests)
    {
        delegate = LumoClient::launch({});
        kit::testing::settle();
        EXPECT_TRUE(service.waitForRequests(kLaunchFirstPagePath, firstPageRequests));
        runUntil([] { return atTabBar() || !uitest::ScreenTest::messages().empty(); }, testsupport::kFaultTimeout * 6 + 2);
        kit::testing::settle();
    }

    std::shared_ptr<AppDelegate> delegate;
};

TEST_P(LaunchFaultTest, GoesOnFromTheKeptConfigurationAndKeepsTheSession)
{
    const ServiceFault fault = GetParam();
    playFault(fault, "GET", kLaunchFirstPagePath, launchFirstPage("Acme 新"));
    launch(1);
    const bool goesOn = fault == ServiceFault::NetworkGone || testsupport::arrivesWhole(fault);
    const auto seen = expectClearEnd(!goesOn);
    RecordProperty("message", seen);
    if (goesOn) {
        EXPECT_TRUE(atTabBar());
        EXPECT_TRUE(LumoConfig::sharedConfig().firstPageConfig()) << "the kept first page is used";
    } else {
        EXPECT_FALSE(atTabBar());
        advance(AppDelegate::kExitDelay + 0.1);
        EXPECT_EQ(exits(), std::vector<int>{0}) << "closes after the launch picture";
    }
    EXPECT_EQ(LoginResultInfo::sharedLoginResult()->userId.longLongValue(), 42) << "still signed in";
    EXPECT_EQ(LoginResultInfo::sharedLoginResult()->accessToken, "access");

    // The next launch, with the service well again, takes the new first page.
    letMessagesGo();
    takeFaultBack("GET", kLaunchFirstPagePath, launchFirstPage("Acme 新"));
    delegate.reset();
    launch(2);
    EXPECT_TRUE(atTabBar());
    EXPECT_EQ(LumoConfig::sharedConfig().firstPageConfig()->orgConfig->name.str(), "Acme 新");
    EXPECT_EQ(LoginResultInfo::sharedLoginResult()->userId.longLongValue(), 42);
}

INSTANTIATE_TEST_SUITE_P(Faults, LaunchFaultTest, ::testing::ValuesIn(testsupport::allServiceFaults()),
    faulttest::faultName);

} // namespace
