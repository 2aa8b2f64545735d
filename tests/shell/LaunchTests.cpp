// The client's start-up against the fake service: the launch states from the application code,
// the first page and the stored session; the launch services; the life-cycle, notification and
// address events; the after-login set-up and logout.
#include "shell/AppDelegate.h"
#include "shell/AppDelegateManager.h"
#include "shell/LumoClient.h"
#include "shell/LumoCustomLaunchingViewController.h"
#include "shell/LumoEntrancePage.h"
#include "shell/LumoSessionFlow.h"
#include "shell/LumoTabBarController.h"
#include "tests/api/ApiTest.h"
#include "tests/app/ConfigReplies.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/common/LumoShellHooks.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/session/LumoBeaconManager.h"
#include "foundations/course/records/LumoCourseReadState.h"
#include "storage/Database.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoUserDefaults.h"
#include "storage/NSObjectDB.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Application.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/CookieStore.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/ResponseCache.h"
#include "platform/outside/CrashReporter.h"
#include "platform/outside/PushClient.h"
#include "platform/outside/ShareClient.h"
#include "platform/outside/StandIns.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;

// SetUp stubs replies under these paths and the tests count requests under them, so both sides
// have to use the same constants.
constexpr const char* kFirstPagePath = "newSvcconf/firstPage";
constexpr const char* kModulePath = "newSvcconf/moduleConfig";
constexpr const char* kVersionPath = "version/queryVersion";
constexpr const char* kPushPath = "heartBeat/ios/DailyCheckIn/V1";

// A screen a maker made, with the class name and the arguments it was made for.
class MadeScreen : public kit::ViewController {
public:
    MadeScreen(std::string name, Json arguments)
        : name(std::move(name))
        , arguments(std::move(arguments))
    {
    }
    std::string name;
    Json arguments;
};

// A beacon manager with a state the test sets, counting the loads of the beacon list.
class TestBeaconManager : public LumoBeaconManager {
public:
    // Answers from the public field, so a test can set the Bluetooth state before a login without
    // firing the change handler.
    long long blueToothState() const override { return state; }
    void loadBlueToothConfigList() override { ++loads; }
    // The state is stored before the handler runs, so a handler that reads blueToothState() sees
    // the new value. Before a handler has been installed, only the field changes.
    void changeState(long long newState)
    {
        state = newState;
        if (didBlueToothChangeState())
            didBlueToothChangeState()(newState);
    }
    long long state = 0;
    int loads = 0;
};

// Entrance and TabBar are the places where a launch can come to rest, and Launching means neither
// appeared in time. Ending is only an expected value: settleLaunch() never returns it, and the
// launch-state test proves it through the recorded exits instead.
enum class End { Entrance, TabBar, Ending, Launching };

// Fixture for a whole client start. It puts configuration, stored data and fake replies in place,
// launches, and then reads the result from the window's root controller. Much of what it touches
// is shared by the process, so whatever SetUp or a test installs there has to be undone in
// TearDown.
class LaunchTest : public apitest::ApiTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because shipped() below reads the fake service's
        // address.
        ApiTest::SetUp();
        outside::resetStandIns();
        devices::AudioSession::shared().reset();
        // The picture test changes this shared screen, so each test starts again from one known
        // size.
        kit::Screen::main().setSize({375, 667});
        shipped();
        // These names get a maker that returns a MadeScreen, so a test can tell which screen was
        // asked for, and with what, without building the real one. The lambda copies the name
        // pointer, because the loop variable is gone by the time a maker runs.
        for (const char* name : {LumoEntrancePage::kKestrumEntrance, LumoEntrancePage::kStandardEntrance,
                 LumoEntrancePage::kEnterpriseVerify, "LumoManageClassSearchViewController"}) {
            LumoScreenMakers::setScreenMaker(
                name, [name](const Json& arguments) { return std::make_shared<MadeScreen>(name, arguments); });
        }
        // The test keeps its own pointer to the manager it installs, so it can change the state
        // and read the load count while the client uses the same object.
        beacons = std::make_shared<TestBeaconManager>();
        LumoBeaconManager::setShareIbeaconManager(beacons);
        // These replies let a launch and a login succeed. A test that needs another answer calls
        // service.on again for the same path before the step that sends the request.
        service.on("GET", kFirstPagePath, Reply::json(configreplies::kFirstPage));
        service.on("GET", kModulePath, Reply::json(kModules));
        service.on("GET", kVersionPath, Reply::json({{"hasNewVersion", false}}));
        service.on("POST", kPushPath, Reply::json({{"flag", true}}));
        foundation::registerClasses<LumoCourseReadState>();
    }

    void TearDown() override
    {
        delegate.reset();
        LumoBeaconManager::setShareIbeaconManager(nullptr);
        // AfterLoginTest installs a gate that captures the fixture, and a logout test adds a hook
        // that captures a local variable. Left in place, either would be called in a later test
        // after its target is gone.
        LumoShellHooks::setAdvertGate({});
        LumoShellHooks::removeSessionEndHooks();
        LumoScreenMakers::reset();
        outside::resetStandIns();
        devices::AudioSession::shared().reset();
        ApiTest::TearDown();
    }

    // The shipped configuration: the fake service, the code (absent: no server file), the
    // edition and the keys of the outside services.
    void shipped(std::optional<std::string> appCode = std::string(), LumoLocalSettingConfig::Edition edition
                                                                    = LumoLocalSettingConfig::Edition::Enterprise,
        bool withServer = true)
    {
        // The configuration is built completely and handed over at the end, so LumoConfig never
        // holds a half-filled one. Calling shipped() again replaces the one from SetUp.
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        // Without a server part there is no service address at all, which is a different case from
        // a server part whose code is empty.
        if (withServer) {
            auto server = std::make_shared<LumoLocalServerConfig>();
            server->serverAddressHTTP = service.baseUrl();
            server->serverAddress = service.baseUrl();
            // An absent code leaves the field as it was constructed. Whether there is a server
            // part depends on withServer alone.
            if (appCode)
                server->appCode = *appCode;
            local->localServerConfig = std::move(server);
        }
        auto setting = std::make_shared<LumoLocalSettingConfig>();
        // Two flags carry three editions. Standard gives isKestrum false and isStandrad true, and
        // Enterprise is the case where both are false.
        setting->isKestrum = edition == LumoLocalSettingConfig::Edition::Kestrum;
        setting->isStandrad = edition == LumoLocalSettingConfig::Edition::Standard;
        local->localSettingConfig = std::move(setting);
        auto keys = std::make_shared<LumoLocalApiKeyConfig>();
        // The launch-services test expects these exact values at the crash reporter, the share
        // client and the push client, so change them together.
        keys->buglyAppId = "crash-id";
        keys->weixinApiKey = "wx-key";
        keys->baiduPushReleaseKey = "push-key";
        local->localApiKeyConfig = std::move(keys);
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
    }

    // Writes the code to the stored defaults and to the live configuration, so the two agree when
    // the launch begins.
    static void storeCode(const std::string& code)
    {
        LumoUserDefaults::setObject(code, LumoUserDefaults::kAppCode);
        LumoConfig::sharedConfig().setAppCode(code);
    }

    // Fills the shared session and saves it, so the signed-in user exists both in memory and in
    // the archive. The id 42 comes back in the read-state table name, LumoCourseReadState42, and
    // in the logout checks.
    static void signedIn()
    {
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = foundation::Number(42);
        session->authToken = "auth";
        session->accessToken = "access";
        session->save();
    }

    // The returned delegate is kept because the event tests call its methods directly. One settle
    // is enough for a start that asks the service nothing; a test whose launch waits for replies
    // goes on with settleLaunch().
    void launch(const Json& options = {})
    {
        delegate = LumoClient::launch(options);
        kit::testing::settle();
    }

    // Null before a window exists. The pointer is borrowed from the window and must be fetched
    // again after any step that can replace the root.
    static kit::ViewController* root()
    {
        const auto window = kit::Application::shared().mainWindow();
        return window ? window->rootViewController().get() : nullptr;
    }

    // Returns the made screen at the bottom of the navigation stack, or null when the root is no
    // navigation controller, the stack is empty or the first controller came from elsewhere. A
    // null root needs no check of its own, since dynamic_cast passes null through. Every maker
    // from SetUp yields this type, so which entrance it is must be read from its name.
    static MadeScreen* entranceScreen()
    {
        auto* navigation = dynamic_cast<LumoBaseNavigationController*>(root());
        if (!navigation || navigation->viewControllers().empty())
            return nullptr;
        return dynamic_cast<MadeScreen*>(navigation->viewControllers().front().get());
    }

    // Runs the loop until the launch has left the launch screens (or the time is up) and names
    // where it came to rest.
    End settleLaunch()
    {
        // The wait ends as soon as either screen shows. The extra settle lets work already queued
        // finish, and the root is then read afresh because that work may have changed it.
        runUntil([] { return dynamic_cast<LumoTabBarController*>(root()) || entranceScreen(); }, 10);
        kit::testing::settle();
        if (dynamic_cast<LumoTabBarController*>(root()))
            return End::TabBar;
        if (entranceScreen())
            return End::Entrance;
        // A launch that never leaves its first screen comes back as a value, so the caller's
        // comparison fails instead of the test hanging.
        return End::Launching;
    }

    // Served as the module reply and also archived by the launch-state test, so an offline start
    // reads the same modules as an online one.
    inline static const Json kModules = {{"flag", true},
        {"result",
            Json::array({{{"moduleCode", "MODEL_CONFIG_STUDY"}, {"moduleName", "学习"}},
                {{"moduleCode", "MODEL_CONFIG_MINE"}, {"moduleName", "我的"}}})}};

    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<TestBeaconManager> beacons;
};

// --- Launch states -----------------------------------------------------------------------------

struct LaunchCase {
    // Doubles as the suffix of the generated test name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    std::optional<std::string> shippedCode; // nullopt: no server file at all
    // An empty string means that nothing is stored. Unlike the shipped code, this field has no
    // separate value for "absent".
    const char* storedCode;                 // "" for none
    bool reachable;
    bool archived; // the first page and the modules, from an earlier launch
    bool firstPageFails;
    bool session;
    bool modulesFail;
    // Also the code that must be in the defaults after the launch. With no connection or no server
    // file, that stored value is all that is checked, since no request can reach the service.
    const char* requestedCode; // nullptr: no first-page request
    End end;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LaunchCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter to the ordinary fixture instead of changing it, so LaunchTest stays usable
// with TEST_F.
class LaunchStateTest : public LaunchTest, public ::testing::WithParamInterface<LaunchCase> { };

TEST_P(LaunchStateTest, EndsWhereTheCodeTheFirstPageAndTheSessionLead)
{
    const auto& c = GetParam();
    // For the row without a server file the empty string is only a filler: withServer is false, so
    // no code is put anywhere.
    shipped(c.shippedCode.value_or(""), LumoLocalSettingConfig::Edition::Enterprise, c.shippedCode.has_value());
    if (c.storedCode[0])
        storeCode(c.storedCode);
    // Both replies are archived in the form an earlier launch would have left, converted from JSON
    // to foundation values.
    if (c.archived) {
        LumoUserDefaults::setArchivedObject(
            foundation::Value::fromJson(configreplies::kFirstPage), LumoUserDefaults::kFirstPageConfig);
        LumoUserDefaults::setArchivedObject(foundation::Value::fromJson(kModules), LumoUserDefaults::kModuleConfig);
    }
    // The service refuses in its own terms, with flag false and a message in the body. That is a
    // different path from an unreachable network, which has its own switch below.
    if (c.firstPageFails)
        service.on("GET", kFirstPagePath, Reply::json({{"flag", false}, {"msg", "服务暂不可用"}}));
    if (c.modulesFail)
        service.on("GET", kModulePath, Reply::json({{"flag", false}, {"msg", "配置读取失败"}}));
    if (c.session)
        signedIn();
    if (!c.reachable)
        net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);

    launch();
    // An ending launch is only settled. settleLaunch() would wait its full time for a screen that
    // never comes, and that time could count against the exit delay measured below.
    const End end = c.end == End::Ending ? (kit::testing::settle(), End::Ending) : settleLaunch();

    if (c.requestedCode) {
        EXPECT_EQ(LumoUserDefaults::stringForKey(LumoUserDefaults::kAppCode), c.requestedCode);
    }
    if (c.requestedCode && c.reachable && c.shippedCode) {
        // A fatal check, because the next line looks at the last request and needs one to exist.
        ASSERT_EQ(service.count(kFirstPagePath), 1u);
        EXPECT_EQ(service.last(kFirstPagePath).param("svcCode"), c.requestedCode);
    } else if (!c.requestedCode) {
        // Without any code there is nothing to ask the service for, so even an attempt would be
        // wrong.
        EXPECT_EQ(service.count(kFirstPagePath), 0u);
    }

    if (c.end == End::Ending) {
        EXPECT_NE(dynamic_cast<LumoLaunchingViewController*>(root()), nullptr);
        // The cast above also accepts derived classes, so this line is needed to rule out the
        // custom launching screen.
        EXPECT_EQ(dynamic_cast<LumoCustomLaunchingViewController*>(root()), nullptr);
        // The delay is checked from both sides. At 0.01 before its end nothing may have happened;
        // 0.02 later, 0.01 past the end, there must be exactly one exit, with code 0.
        advance(AppDelegate::kExitDelay - 0.01);
        EXPECT_TRUE(exits().empty()) << "the launch screen stays until the delay is over";
        advance(0.02);
        EXPECT_THAT(exits(), ElementsAre(0));
        return;
    }
    EXPECT_EQ(end, c.end);
    EXPECT_TRUE(exits().empty());
}

// Neighbouring rows differ in few columns, so a failure points at one rule. With "corp" shipped
// and no connection, a launch without an archive ends, one with an archive reaches the entrance,
// and one with an archive and a token reaches the tab bar. Shipping "corp" over a stored "acme"
// must send and store "corp", while an empty shipped code leaves "acme" in use.
const LaunchCase kLaunchCases[] = {
    {"NoCode", "", "", true, false, false, false, false, nullptr, End::Entrance},
    {"EmptyShippedCodeKeepsTheStoredOne", "", "acme", true, false, false, false, false, "acme", End::Entrance},
    {"AShippedCodeReplacesTheStoredOne", "corp", "acme", true, false, false, false, false, "corp", End::Entrance},
    // Without a server file there is no service to ask: the stored code stays for the next launch.
    {"NoServerFileKeepsTheStoredCode", std::nullopt, "acme", true, false, false, false, false, "acme", End::Ending},
    {"FirstPageFailsWhileReachable", "corp", "", true, false, true, false, false, "corp", End::Ending},
    {"OfflineWithoutArchive", "corp", "", false, false, false, false, false, "corp", End::Ending},
    {"OfflineWithArchive", "corp", "", false, true, false, false, false, "corp", End::Entrance},
    {"StoredToken", "corp", "", true, false, false, true, false, "corp", End::TabBar},
    {"OfflineWithArchiveAndToken", "corp", "", false, true, false, true, false, "corp", End::TabBar},
    {"FailedModulesWithAStoredSession", "corp", "", true, false, false, true, true, "corp", End::Entrance},
};

// The case name becomes the test name, so a failing row can be recognised and run alone.
INSTANTIATE_TEST_SUITE_P(States, LaunchStateTest, ::testing::ValuesIn(kLaunchCases),
    [](const auto& test) { return std::string(test.param.name); });

// A session is saved and then stripped before the launch, so the start meets a user who was once
// signed in. The module configuration must not even be requested, which shows that the choice of
// page is made before that step.
TEST_F(LaunchTest, ClearedTokensOpenTheEntrancePage)
{
    shipped("corp");
    signedIn();
    LumoCommonMethod::logoutRemoveUserDefaults();
    launch();
    EXPECT_EQ(settleLaunch(), End::Entrance);
    EXPECT_EQ(service.count(kModulePath), 0u);
}

TEST_F(LaunchTest, EachEditionOpensItsOwnEntrancePageAtLaunchAndLogout)
{
    struct Case {
        LumoLocalSettingConfig::Edition edition;
        const char* screen;
        // What the entrance receives after a logout. It differs by edition, whereas at launch all
        // three get an empty object.
        Json logoutArguments;
    };
    const Case cases[] = {
        {LumoLocalSettingConfig::Edition::Kestrum, LumoEntrancePage::kKestrumEntrance, {{"edition", true}}},
        {LumoLocalSettingConfig::Edition::Standard, LumoEntrancePage::kStandardEntrance, {{"edition", true}}},
        {LumoLocalSettingConfig::Edition::Enterprise, LumoEntrancePage::kEnterpriseVerify, {{"isLogout", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // The empty code keeps the first page out of it: as in the NoCode case, the launch goes
        // straight to the entrance, and only the edition decides which one.
        shipped("", c.edition);
        launch();
        ASSERT_NE(entranceScreen(), nullptr);
        EXPECT_EQ(entranceScreen()->name, c.screen);
        EXPECT_EQ(entranceScreen()->arguments, Json::object());

        // An empty callback is a valid argument here; the logout has to reach the entrance without
        // one.
        LumoCommonMethod::backToEnterpriseViewWithCallback({});
        // Fetched again because the logout builds a new screen, and the earlier pointer may no
        // longer be valid.
        ASSERT_NE(entranceScreen(), nullptr);
        EXPECT_EQ(entranceScreen()->name, c.screen);
        EXPECT_EQ(entranceScreen()->arguments, c.logoutArguments);
        // Drops the old delegate before the next round. Otherwise it would live on through the
        // next launch, until the assignment in launch() replaced it.
        delegate.reset();
    }
}

TEST_F(LaunchTest, WithoutAMakerTheEntrancePageIsTheEmptyScreen)
{
    // Removes the makers that SetUp registered, so the entrance name has nothing to build it. The
    // launch must still give a navigation controller with a placeholder, not an empty window.
    LumoScreenMakers::reset();
    launch();
    auto* navigation = dynamic_cast<LumoBaseNavigationController*>(root());
    ASSERT_NE(navigation, nullptr);
    EXPECT_NE(dynamic_cast<LumoEmptyViewController*>(navigation->topViewController().get()), nullptr);
}

TEST_F(LaunchTest, TheLaunchPictureFollowsTheScreenHeight)
{
    // The last pair is the fallback: 812 has no picture of its own and gets the same one as 667.
    const std::pair<double, const char*> cases[] = {{480, "Default_3_5_inch"}, {568, "Default_4_0_inch"},
        {667, "Default_4_7_inch"}, {736, "Default_5_5_inch"}, {812, "Default_4_7_inch"}};
    for (const auto& [height, image] : cases) {
        SCOPED_TRACE(image);
        // Each height gets a matching width: 414 for 736, 320 for 568 and below, and 375 for the
        // rest.
        kit::Screen::main().setSize({height == 736 ? 414.0 : height <= 568 ? 320.0 : 375.0, height});
        auto launching = std::make_shared<LumoLaunchingViewController>();
        show(launching, kit::Screen::main().bounds().size);
        EXPECT_EQ(launching->model(), static_cast<unsigned long>(height));
        EXPECT_EQ(launching->imageName(), image);
        EXPECT_EQ(launching->imageView()->frame(), kit::Screen::main().bounds());
        EXPECT_FALSE(launching->imageView()->image().isNull()) << "a shipped picture";
    }
}

TEST_F(LaunchTest, TheLaunchServicesAreCalledWithTheShippedKeys)
{
    // The shipped code is empty, so this stored one stays in force. It is where the crash
    // reporter's channel "acme" comes from.
    storeCode("acme");
    // The system version selects how notifications are requested: 10.3 asks the user for
    // permission first, while the next test's 7.1.2 registers directly.
    setClientFacts([](LumoClientInfo& facts) {
        facts.shortVersion = "3.2.1";
        facts.systemVersion = "10.3";
    });
    // Starts from a number other than zero, so that the zero checked below proves the launch
    // cleared it.
    kit::Application::shared().setApplicationIconBadgeNumber(4);
    launch();

    auto& application = kit::Application::shared();
    // The launch asks for light marks; the screen that then shows under the bar decides.
    ASSERT_TRUE(root());
    // Compared with the root's own preference and not with a fixed style, because the screen on
    // show has the last word.
    EXPECT_EQ(application.statusBarStyle(), root()->preferredStatusBarStyle());
    const auto& crash = outside::CrashReporter::shared().starts();
    ASSERT_EQ(crash.size(), 1u);
    EXPECT_EQ(crash[0].appId, "crash-id");
    EXPECT_EQ(crash[0].config.version, "3.2.1");
    EXPECT_EQ(crash[0].config.channel, "acme");
    EXPECT_THAT(outside::ShareClient::shared().registrations(), ElementsAre("wx-key"));
    EXPECT_EQ(devices::AudioSession::shared().category(), devices::AudioCategory::Playback);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    ASSERT_TRUE(application.requestedUserNotificationSettings());
    EXPECT_EQ(application.requestedUserNotificationSettings()->types, kit::UserNotificationType::All);
    const auto channels = outside::PushClient::shared().callsOf<outside::ChannelRegistration>();
    // The size is checked fatally before element 0 is read, here and for the crash reporter.
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].apiKey, "push-key");
    EXPECT_EQ(channels[0].pushMode, outside::PushMode::Production);
    EXPECT_FALSE(channels[0].firstAction || channels[0].secondAction || channels[0].category);
    EXPECT_FALSE(channels[0].useBehaviorTextInput || channels[0].isDebug);

    EXPECT_TRUE(application.isRegisteredForRemoteNotifications()) << "once the permission has been answered";
}

TEST_F(LaunchTest, OlderSystemsRegisterForRemoteNotificationsAtOnceAndNoCrashIdMeansNoReporter)
{
    setClientFacts([](LumoClientInfo& facts) { facts.systemVersion = "7.1.2"; });
    auto local = LumoConfig::sharedConfig().localConfig();
    // Changes the configuration already in use, in place. SetUp builds a new one for every test,
    // so the empty id does not leak into the next.
    local->localApiKeyConfig->buglyAppId = "";
    // The refusal is set up before the launch, because the launch is what sets the category.
    devices::AudioSession::shared().injectCategoryError(devices::Error{1, "refused"});
    launch();
    EXPECT_TRUE(kit::Application::shared().isRegisteredForRemoteNotifications());
    EXPECT_FALSE(kit::Application::shared().requestedUserNotificationSettings());
    EXPECT_TRUE(outside::CrashReporter::shared().starts().empty());
    EXPECT_NE(entranceScreen(), nullptr) << "a refused audio category changes nothing else";
}

// --- Events ------------------------------------------------------------------------------------

TEST_F(LaunchTest, TheLaunchingPayloadIsKeptAndReceivedOnesArePostedWhenNotEmpty)
{
    // Two payloads are told apart below. The full one is posted to observers and the empty one is
    // not, yet both are handed to the push client: one post, two hand-overs.
    const Json payload = {{"objType", "COURSE"}, {"objId", "7"}};
    launch(kit::Application::launchOptionsWithRemoteNotification(payload));
    EXPECT_EQ(Json(foundation::Value(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kLaunchNotification))
                       .toJson()),
        payload);

    std::vector<Json> posted;
    foundation::NotificationCenter::defaultCenter().addObserver(LumoTabBarController::NotificationReceivePushMessage,
        [&](const foundation::Notification& n) { posted.push_back(n.object.value()); });
    std::vector<int> fetched;
    // The full payload comes without a completion handler and the empty one with it, so a missing
    // handler must be tolerated and an empty payload must still be answered.
    delegate->didReceiveRemoteNotification(payload, {});
    delegate->didReceiveRemoteNotification(Json::object(), [&](int result) { fetched.push_back(result); });
    EXPECT_THAT(posted, ElementsAre(payload));
    EXPECT_THAT(fetched, ElementsAre(kit::FetchResult::NoData)) << "the background fetch is answered";
    EXPECT_EQ(outside::PushClient::shared().callsOf<outside::NotificationHandOver>().size(), 2u)
        << "the push client gets every payload";
}

TEST_F(LaunchTest, ADeviceTokenIsKeptHandedOverAndBound)
{
    launch();
    // Five bytes are enough to show the grouping. The text form has four bytes to a group, a space
    // between groups and angle brackets around them, and 0x0a keeps its leading zero: "<0a1b2c3d
    // 4e>".
    kit::Application::shared().receiveDeviceToken(foundation::Bytes{0x0a, 0x1b, 0x2c, 0x3d, 0x4e});
    EXPECT_EQ(LumoConfig::sharedConfig().globalConfig().deviceToken, "<0a1b2c3d 4e>");
    const auto tokens = outside::PushClient::shared().callsOf<outside::DeviceTokenRegistration>();
    ASSERT_EQ(tokens.size(), 1u);
    // The push client gets the raw bytes, not the text form kept in the configuration.
    EXPECT_EQ(tokens[0].deviceToken, (foundation::Bytes{0x0a, 0x1b, 0x2c, 0x3d, 0x4e}));
    EXPECT_EQ(outside::PushClient::shared().callsOf<outside::ChannelBinding>().size(), 1u);
}

TEST_F(LaunchTest, ForegroundAndBackgroundClearTheBadgeAndTheForegroundChecks)
{
    storeCode("acme");
    launch();
    // Lets the launch finish its own requests first, so they are not mistaken for those of the
    // foreground event.
    settleLaunch();
    auto& application = kit::Application::shared();
    // Nine hours is 32400 seconds, just past the limit of eight hours, or 28800. It is written
    // after the launch so that the foreground event is what finds it outdated.
    LumoUserDefaults::setArchiveDate(foundation::Date::now().adding(-9 * 3600), LumoUserDefaults::kBeaconFetchDate);
    // Taken as a baseline, because the test is about one more check and not about the total.
    const auto versionChecks = service.count(kVersionPath);

    application.setApplicationIconBadgeNumber(3);
    delegate->didEnterBackground();
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);

    // The badge is raised again, since the background event has already cleared it and a zero here
    // would otherwise prove nothing.
    application.setApplicationIconBadgeNumber(5);
    delegate->willEnterForeground();
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(runUntil([&] { return service.count(kVersionPath) > versionChecks; }, 10)) << "version check";
    EXPECT_EQ(beacons->loads, 1) << "beacon configuration older than eight hours";
}

TEST_F(LaunchTest, OnlyTheLandscapeWindowLevelMayTurn)
{
    launch();
    kit::Window slides;
    slides.setWindowLevel(AppDelegate::kLandscapeWindowLevel);
    kit::Window other;
    other.setWindowLevel(1501);
    // The mask 26 is 2 + 8 + 16, so the landscape level keeps the orientation that the other
    // windows have and adds two more.
    EXPECT_EQ(delegate->supportedInterfaceOrientations(slides), 26u);
    EXPECT_EQ(delegate->supportedInterfaceOrientations(other), 2u);
    EXPECT_EQ(delegate->supportedInterfaceOrientations(*delegate->window()), 2u);
}

TEST_F(LaunchTest, TheChatClientsHandBackShowsTheShareResult)
{
    launch();
    auto& share = outside::ShareClient::shared();
    EXPECT_TRUE(delegate->handleOpenURL(share.handBackUrl(0)));
    kit::testing::settle();
    EXPECT_NE(kit::testing::findText("分享成功"), nullptr);
    // The address carries errCode=0 just like a success, so the query alone must not be enough for
    // it to be taken as the chat client's.
    EXPECT_FALSE(delegate->openURL("https://elsewhere.example/?errCode=0", "other", Json()))
        << "other addresses are not the chat client's";
}

// --- After-login set-up and logout -------------------------------------------------------------

class AfterLoginTest : public LaunchTest {
protected:
    // The client is launched signed out and rests on the entrance page. Only then is the session
    // filled in, as a login would do it, so the tests begin at the moment the after-login set-up
    // is due.
    void SetUp() override
    {
        LaunchTest::SetUp();
        storeCode("acme");
        launch();
        settleLaunch();
        signedIn();
        // The gate shows nothing and keeps the completion, so the advert lasts until a test calls
        // advertDone. It is installed after the launch, so events begins with the login.
        LumoShellHooks::setAdvertGate([this](std::function<void()> complete) {
            events.push_back("advert");
            advertDone = std::move(complete);
        });
    }

    // A request answered 401: the network core's expired-session alert, confirmed.
    void expireSession()
    {
        service.on("GET", "expired", Reply::json({{"flag", false}, {"code", 101}, {"msg", "登录已过期"}}, 401));
        apitest::Outcome outcome;
        LumoNetworkRequest::networkManager().getDataWithPath("expired", {}, outcome.success(), outcome.failure());
        finish(outcome);
        // A fatal failure leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well. Asking for exactly one alert also catches an expiry that is silently
        // swallowed.
        ASSERT_EQ(kit::testing::alerts().size(), 1u);
        kit::testing::pressAlertButton(0);
        kit::testing::settle();
    }

    // Runs the set-up until the callback (or the failure).
    void login(bool showsIntroPage, bool withCallback = true)
    {
        bool called = false;
        LumoCommonMethod::loginSuccessWithCallback(
            withCallback ? std::function<void()>([&] {
                events.push_back("callback");
                called = true;
            })
                         : std::function<void()>(),
            showsIntroPage);
        // With no callback to wait for, the push report is taken as the sign that the set-up has
        // got through. The wait is bounded, so a set-up that stalls shows up in the caller's
        // checks.
        runUntil([&] { return withCallback ? called : service.count(kPushPath) > 0; }, 10);
        kit::testing::settle();
    }

    // Recommend pages have windows of their own, recognised here by their level of 1502.
    static std::vector<std::shared_ptr<kit::Window>> recommendWindows()
    {
        std::vector<std::shared_ptr<kit::Window>> found;
        for (const auto& window : kit::Application::shared().windows())
            if (window->windowLevel() == 1502.0)
                found.push_back(window);
        return found;
    }

    // The advert gate and the login callback both append here, which is how their order is
    // checked.
    std::vector<std::string> events;
    std::function<void()> advertDone;
};

TEST_F(AfterLoginTest, TheSetUpRunsInOrderAndTheTabBarFollowsTheAdvert)
{
    // Three ids in three conditions: one set, one set to an empty string and one never set. The
    // last two must both reach the service as "", so the fields are always present.
    outside::PushClient::shared().setUserId("u-1");
    outside::PushClient::shared().setChannelId("");
    beacons->state = LumoBeaconManager::kStatePoweredOn;
    // Recommend pages are put into the reply on purpose. Without them, the check that no such
    // window opens would pass even if login(false) ignored its argument.
    Json firstPage = configreplies::kFirstPage;
    firstPage["result"]["recommendPages"] = {{"1920*1080", Json::array({service.url("pictures/one.png")})}};
    service.on("GET", kFirstPagePath, Reply::json(firstPage));

    login(false);
    // The callback does not wait for the advert to finish: it has already run while advertDone is
    // still uncalled.
    EXPECT_THAT(events, ElementsAre("advert", "callback"));
    EXPECT_TRUE(recommendWindows().empty()) << "recommend pages only when asked";
    EXPECT_EQ(dynamic_cast<LumoTabBarController*>(root()), nullptr) << "the tab bar waits for the advert";
    EXPECT_EQ(beacons->loads, 1) << "Bluetooth on: the list at once";
    ASSERT_TRUE(runUntil([&] { return service.count(kPushPath) == 1; }, 10));
    const auto push = service.last(kPushPath).json();
    EXPECT_EQ(push["baiduUserId"], "u-1");
    EXPECT_EQ(push["baiduChannelId"], "") << "an empty id is sent as \"\"";
    EXPECT_EQ(push["baiduAppId"], "") << "an absent id is sent as \"\"";
    EXPECT_TRUE(storage::Database::open(NSObjectDB::dbPath()).tableExists("LumoCourseReadState42"));

    // Counted just before the advert ends, so only a version check caused by its end can satisfy
    // the wait below.
    const auto versionChecks = service.count(kVersionPath);
    advertDone();
    kit::testing::settle();
    EXPECT_NE(dynamic_cast<LumoTabBarController*>(root()), nullptr);
    EXPECT_TRUE(runUntil([&] { return service.count(kVersionPath) > versionChecks; }, 10)) << "version check";
}

TEST_F(AfterLoginTest, BluetoothOffLoadsTheBeaconListWhenItComesOn)
{
    login(true);
    EXPECT_EQ(beacons->loads, 0);
    // A state other than powered on. The handler must look at the value and not load on every
    // change.
    beacons->changeState(4);
    EXPECT_EQ(beacons->loads, 0);
    beacons->changeState(LumoBeaconManager::kStatePoweredOn);
    EXPECT_EQ(beacons->loads, 1);
    // The same state reported twice loads twice, so the handler is neither removed after its first
    // use nor comparing with the previous state.
    beacons->changeState(LumoBeaconManager::kStatePoweredOn);
    EXPECT_EQ(beacons->loads, 2) << "the handler stays";
}

TEST_F(AfterLoginTest, WithoutACallbackNoBeaconWorkNorReadStateTable)
{
    // Bluetooth is on, which would load the list at once with a callback. The zero below therefore
    // comes from the missing callback alone.
    beacons->state = LumoBeaconManager::kStatePoweredOn;
    login(false, false);
    EXPECT_THAT(events, ElementsAre("advert"));
    EXPECT_EQ(beacons->loads, 0);
    EXPECT_FALSE(storage::Database::open(NSObjectDB::dbPath()).tableExists("LumoCourseReadState42"));
}

TEST_F(AfterLoginTest, AFailedModuleConfigurationOnlyCallsBack)
{
    service.on("GET", kModulePath, Reply::json({{"flag", false}, {"msg", "配置读取失败"}}));
    // Kept for comparing addresses only: the same root afterwards means that no screen was
    // replaced.
    auto* before = root();
    login(true);
    // The caller is told even on failure, so it is not left waiting, but the advert and the push
    // report are both skipped.
    EXPECT_THAT(events, ElementsAre("callback"));
    EXPECT_EQ(root(), before);
    EXPECT_EQ(service.count(kPushPath), 0u);
}

TEST_F(AfterLoginTest, LogoutForgetsTheUsersKeysAndTokensAndKeepsTheRest)
{
    // Every key on the removal list is filled first, so that finding it empty afterwards means
    // something. The font size is not on the list and stands for the settings that survive.
    for (const auto key : LumoUserDefaults::kLogoutRemovedKeys)
        LumoUserDefaults::setObject(std::string("x"), key);
    LumoUserDefaults::setObject(std::string("3"), LumoUserDefaults::kFontSize);
    // Simulates an expiry that has already been reported. The logout has to reset this flag, or
    // the next user's expired session would go unannounced.
    LumoNetworkRequest::networkManager().setIsFailure(true);
    int ended = 0;
    LumoShellHooks::addSessionEndHook([&] { ++ended; });
    int called = 0;

    LumoCommonMethod::backToEnterpriseViewWithCallback([&] { ++called; });
    for (const auto key : LumoUserDefaults::kLogoutRemovedKeys)
        EXPECT_TRUE(LumoUserDefaults::objectForKey(key).isNothing()) << key;
    EXPECT_EQ(LumoUserDefaults::stringForKey(LumoUserDefaults::kFontSize), "3");
    EXPECT_EQ(LumoUserDefaults::stringForKey(LumoUserDefaults::kAppCode), "acme");
    const auto archived = LoginResultInfo::archivedLoginResult();
    ASSERT_NE(archived, nullptr);
    // The user id outlives the logout while both tokens are gone, so a stored id is no proof of
    // being signed in.
    EXPECT_EQ(archived->userId.integerValue(), 42);
    EXPECT_FALSE(archived->hasAccessToken());
    EXPECT_TRUE(archived->authToken.empty());
    EXPECT_FALSE(LumoNetworkRequest::networkManager().isFailure()) << "the next expiry alerts again";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(called, 1);
    ASSERT_NE(entranceScreen(), nullptr);
    EXPECT_EQ(entranceScreen()->arguments, Json({{"isLogout", true}}));
}

// Each way out of a signed-in period, run on a signed-in user whose data fills every store.
enum class WayOut { UserLogout, SessionExpiry };

// Runs one check for both ways out of a session, so a store cleared on logout but forgotten on
// expiry shows up as a failing parameter.
class LogoutWayTest : public AfterLoginTest, public ::testing::WithParamInterface<WayOut> {
protected:
    // The first user, with something of theirs in each store.
    void fillEveryStore()
    {
        auto session = LoginResultInfo::sharedLoginResult();
        session->username = "first-user";
        session->mobile = "13800000001";
        session->email = "first@example.com";
        session->nickname = "First";
        session->avatar = "https://pictures.example/first.png";
        session->companyName = "First Co";
        session->save();
        AppDelegateManager::insertJSONDataWithJson(Json{{"list", "first-user's list"}}, 0, "FUN_A", "", "", "");
        // The stores are checked as filled before anyone leaves. Otherwise the emptiness checks at
        // the end could pass because nothing was ever written.
        ASSERT_FALSE(jsonRows().empty());
        ASSERT_TRUE(net::ResponseCache::shared().store(kPage, {"first-user's page", "text/html"}));
        auto& images = net::ImageLoader::shared().cache();
        images.store(kPicture, graphics::Image::filled(graphics::Color::black(), {2, 2}), "png");
        ASSERT_TRUE(images.diskContains(kPicture));
        ASSERT_TRUE(net::CookieStore::shared().setCookie({"sid", "first", "pages.example"}));
    }

    void leave(WayOut way)
    {
        // The two calls belong together and run in this order: first the stored values go, then
        // the entrance page is shown. The expiry path needs only the confirmed alert to reach the
        // same state.
        if (way == WayOut::UserLogout) {
            // The personal centre's logout confirmation.
            LumoCommonMethod::logoutRemoveUserDefaults();
            LumoCommonMethod::backToEnterpriseViewWithCallback({});
            return;
        }
        ASSERT_NO_FATAL_FAILURE(expireSession());
    }

    static std::vector<LumoJSONCacheRecord> jsonRows()
    {
        // The query returns an optional, and an absent result is read as no rows.
        return LumoCacheDatabase::shareInstance().queryJSONAllData().value_or(std::vector<LumoJSONCacheRecord>{});
    }

    static constexpr const char* kPage = "https://pages.example/first";
    static constexpr const char* kPicture = "https://pictures.example/first.png";
};

TEST_P(LogoutWayTest, TheNextUserFindsNothingOfTheFirst)
{
    fillEveryStore();
    leave(GetParam());
    ASSERT_NE(entranceScreen(), nullptr);

    // The second user sets only an id and a token on the same shared session object. Any personal
    // field left over from the first user would be archived along with them, and that is what the
    // loop below looks for.
    auto session = LoginResultInfo::sharedLoginResult();
    session->userId = foundation::Number(43);
    session->accessToken = "second";
    session->save();
    const auto archived = LoginResultInfo::archivedLoginResult();
    ASSERT_NE(archived, nullptr);
    // Going through pointers keeps the six fields in one check, and the message prints the value
    // that was left behind.
    for (const auto* field : {&archived->username, &archived->mobile, &archived->email, &archived->nickname,
             &archived->avatar, &archived->companyName})
        EXPECT_TRUE(field->empty()) << field->str();
    EXPECT_TRUE(jsonRows().empty());
    EXPECT_FALSE(net::ResponseCache::shared().find(kPage));
    auto& images = net::ImageLoader::shared().cache();
    // The picture has to be gone from disk and from memory, since either copy could still be shown
    // to the next user.
    EXPECT_FALSE(images.diskContains(kPicture));
    EXPECT_TRUE(images.memoryImage(kPicture).isNull());
    EXPECT_TRUE(net::CookieStore::shared().cookies().empty());
}

// The lambda turns each parameter into a readable test name in place of an index.
INSTANTIATE_TEST_SUITE_P(EveryWay, LogoutWayTest, ::testing::Values(WayOut::UserLogout, WayOut::SessionExpiry),
    [](const ::testing::TestParamInfo<WayOut>& info) {
        return std::string(info.param == WayOut::UserLogout ? "UserLogout" : "SessionExpiry");
    });

TEST_F(AfterLoginTest, AnExpiredSessionReturnsToTheEntrancePageAndTheNextOneAlertsAgain)
{
    // The second round is the real test. If the first expiry left its "already alerted" flag set,
    // expireSession() would find no alert and stop there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        signedIn();
        ASSERT_NO_FATAL_FAILURE(expireSession());
        ASSERT_NE(entranceScreen(), nullptr);
        EXPECT_FALSE(LoginResultInfo::sharedLoginResult()->hasAccessToken());
    }
}

} // namespace
