/*
 * Drives the shared Application object, windows and scroll views of the kit and checks what they
 * report or pass on. Most checks follow one path: a test sets a recording delegate, makes the
 * application launch, register or receive something, and compares the recorded calls in order.
 * Application is a singleton whose state outlasts a single call, so resetKit() or reset() is what
 * clears it between steps. Some results come only once the main loop or the clock moves, which is
 * why settle() or advance() stands between an action and its check.
 */
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Application.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using ApplicationTest = KitTest;

// The returned pointer is the one strong reference made here, so a test ends a window's life by
// resetting it. The window is neither shown nor made key yet.
std::shared_ptr<Window> makeWindow(double level)
{
    auto window = std::make_shared<Window>();
    window->setWindowLevel(level);
    return window;
}

TEST_F(ApplicationTest, WindowsStackByLevelAndHandOnKeyStatus)
{
    auto& app = Application::shared();
    auto main = makeWindow(Window::LevelNormal);
    main->makeKeyAndVisible();
    // The levels are deliberately out of order: shown as 1502, 1501, 233, the windows must be
    // listed from the lowest to the highest, with the main window first. The prompt is key
    // although the guide lies above it, because the last window to ask gets key status, not the
    // topmost.
    auto guide = makeWindow(1502);
    auto prompt = makeWindow(1501);
    auto viewer = makeWindow(233);
    guide->makeKeyAndVisible();
    prompt->makeKeyAndVisible();
    // Unhiding alone puts a window in the list without taking key status from the prompt.
    viewer->setHidden(false);
    EXPECT_THAT(app.windows(), ElementsAre(main, viewer, prompt, guide));
    EXPECT_EQ(app.keyWindow(), prompt);
    EXPECT_TRUE(prompt->isKeyWindow());

    // Removing the key window hands key status to the topmost one left.
    prompt->setHidden(true);
    prompt.reset();
    EXPECT_EQ(app.keyWindow(), guide);
    // With the guide hidden, the viewer at 233 is the topmost window left, so the main window has
    // to ask for key status itself.
    guide->setHidden(true);
    main->makeKeyWindow();
    EXPECT_EQ(app.keyWindow(), main);
    EXPECT_THAT(app.windows(), ElementsAre(main, viewer));

    // A window nobody keeps goes away: the list holds windows weakly.
    viewer.reset();
    EXPECT_THAT(app.windows(), ElementsAre(main));
    // The key window itself goes here, and it was the last one: both getters then answer null
    // rather than a stale pointer.
    main.reset();
    EXPECT_EQ(app.keyWindow(), nullptr);
    EXPECT_EQ(app.keyOrFirstWindow(), nullptr);
}

TEST_F(ApplicationTest, RootControllersAppearWithTheirWindow)
{
    struct Screen : ViewController {
        std::vector<std::string> log;
        void viewDidLoad() override { log.push_back("load"); }
        void viewDidAppear(bool) override { log.push_back("appear"); }
        void viewDidDisappear(bool) override { log.push_back("disappear"); }
    };
    auto first = std::make_shared<Screen>();
    auto window = std::make_shared<Window>();
    // Giving a window its root loads the view at once, but the appearance waits until the window
    // is shown.
    window->setRootViewController(first);
    EXPECT_THAT(first->log, ElementsAre("load"));
    window->makeKeyAndVisible();
    EXPECT_THAT(first->log, ElementsAre("load", "appear"));
    EXPECT_EQ(first->view()->frame(), window->bounds());

    auto second = std::make_shared<Screen>();
    // On a visible window a swap takes effect inside the call: the old root disappears, and the
    // new one loads and appears without another makeKeyAndVisible().
    window->setRootViewController(second);
    EXPECT_THAT(first->log, ElementsAre("load", "appear", "disappear"));
    EXPECT_THAT(second->log, ElementsAre("load", "appear"));
    // A null root is allowed and takes the old view out, so the window ends up with no subviews.
    window->setRootViewController(nullptr);
    EXPECT_THAT(second->log, ElementsAre("load", "appear", "disappear"));
    EXPECT_TRUE(window->subviews().empty());
}

TEST_F(ApplicationTest, LifeCycleCallsTheDelegateAndPosts)
{
    struct Delegate : ApplicationDelegate {
        std::vector<std::string> calls;
        bool didFinishLaunching(const foundation::Json& options) override
        {
            calls.push_back("launch " + options.value("key", std::string()));
            return true;
        }
        void didEnterBackground() override { calls.push_back("background"); }
        void didBecomeActive() override { calls.push_back("active"); }
    };
    std::vector<std::string> posted;
    foundation::NotificationCenter::defaultCenter().addObserver(
        {}, [&](const foundation::Notification& n) { posted.push_back(n.name); });
    auto delegate = std::make_shared<Delegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    // launch() hands on the delegate's answer and goes all the way to the active state, so it
    // accounts for both "launch value" and the first "active".
    EXPECT_TRUE(app.launch({{"key", "value"}}));
    app.enterBackground();
    app.becomeActive();
    EXPECT_THAT(delegate->calls, ElementsAre("launch value", "active", "background", "active"));
    // Two posts belong to each of the three calls: launching gives finish and active, going to the
    // background gives resign and background, and coming back gives foreground and active. The
    // resign and foreground steps have no override in this delegate, hence six posts against four
    // calls.
    EXPECT_THAT(posted, ElementsAre(Application::DidFinishLaunchingNotification, Application::DidBecomeActiveNotification,
                            Application::WillResignActiveNotification, Application::DidEnterBackgroundNotification,
                            Application::WillEnterForegroundNotification, Application::DidBecomeActiveNotification));
    EXPECT_EQ(app.state(), Application::State::Active);
}

TEST_F(ApplicationTest, DeviceStateIsSetAndRead)
{
    auto& app = Application::shared();
    app.setApplicationIconBadgeNumber(0);
    app.setStatusBarStyle(StatusBarStyle::LightContent);
    app.setStatusBarHidden(true, StatusBarAnimation::Fade);
    // A hidden status bar has an empty frame, so layout that subtracts its height needs no special
    // case. Shown again, it is 20 high over the 375 wide screen.
    EXPECT_EQ(app.statusBarFrame(), Rect());
    EXPECT_EQ(app.lastStatusBarAnimation(), StatusBarAnimation::Fade);
    app.setStatusBarHidden(false);
    EXPECT_EQ(app.statusBarFrame(), Rect(0, 0, 375, 20));

    EXPECT_FALSE(app.isIdleTimerDisabled()) << "the screen may sleep by default";
    app.setIdleTimerDisabled(true);
    EXPECT_TRUE(app.isIdleTimerDisabled());
    app.reset();
    EXPECT_FALSE(app.isIdleTimerDisabled()) << "a reset lets the screen sleep again";

    EXPECT_FALSE(app.openURL("prefs:root=LOCATION_SERVICES")) << "no app opens it";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    app.setOpenableURL([](const std::string& url) { return url.rfind("https:", 0) == 0; });
    EXPECT_TRUE(app.openURL("https://example.com/app"));
    // The refused URL from before is not in the list: only what was really opened is recorded.
    EXPECT_THAT(app.openedURLs(), ElementsAre("https://example.com/app"));
}

TEST_F(ApplicationTest, AStatusBarTapScrollsTheOnlyScrollViewThatScrollsToTop)
{
    auto root = std::make_shared<ViewController>();
    show(root);
    auto list = std::make_shared<ScrollView>(Rect{0, 0, 375, 300});
    auto pager = std::make_shared<ScrollView>(Rect{0, 300, 375, 300});
    // Content 2000 high in a frame 300 high, scrolled to 500, gives both views room to move, so a
    // view that stays put does so by choice.
    for (const auto& s : {list, pager}) {
        s->setContentSize({375, 2000});
        s->setContentOffset({0, 500});
        root->view()->addSubview(s);
    }
    tapStatusBar();
    EXPECT_EQ(list->contentOffset().y, 500) << "two candidates: none scrolls";
    pager->setScrollsToTop(false);
    tapStatusBar();
    // The scroll is animated, so the offset is checked only after the whole duration has passed.
    advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(list->contentOffset().y, 0);
    EXPECT_EQ(pager->contentOffset().y, 500);
}

// Records the notification calls of the delegate; answers a fetch with `fetchAnswer` unless it is
// told to keep the completion for later.
struct NotificationDelegate : ApplicationDelegate {
    std::vector<std::string> calls;
    std::vector<UserNotificationSettings> settings;
    foundation::Json launchOptions;
    // Empty means that the completion is kept in `pendingCompletion` instead of being called.
    std::optional<int> fetchAnswer;
    // Holds one completion: the next notification that is kept replaces it.
    std::function<void(int)> pendingCompletion;

    bool didFinishLaunching(const foundation::Json& options) override
    {
        launchOptions = options;
        return true;
    }
    void didRegisterUserNotificationSettings(const UserNotificationSettings& granted) override
    {
        // Registering from inside this callback is why one settle() in the test below brings both
        // the granted settings and the remote registration.
        settings.push_back(granted);
        // What the start-up does next.
        Application::shared().registerForRemoteNotifications();
    }
    void didRegisterForRemoteNotifications(const std::string& token) override { calls.push_back("token " + token); }
    void didFailToRegisterForRemoteNotifications(const std::string& error) override
    {
        calls.push_back("failed " + error);
    }
    void didReceiveRemoteNotification(const foundation::Json& userInfo, std::function<void(int)> completion) override
    {
        calls.push_back("notification " + userInfo.dump());
        // The answer is given from inside receiveRemoteNotification(), so the result may be there
        // before that call returns.
        if (fetchAnswer)
            completion(*fetchAnswer);
        else
            pendingCompletion = std::move(completion);
    }
};

TEST_F(ApplicationTest, UserNotificationSettingsAreAnsweredOnTheMainLoop)
{
    auto delegate = std::make_shared<NotificationDelegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    const UserNotificationSettings asked{UserNotificationType::All, {}};
    app.registerUserNotificationSettings(asked);
    EXPECT_EQ(app.requestedUserNotificationSettings(), asked);
    EXPECT_THAT(delegate->settings, IsEmpty()) << "not from inside the call";
    EXPECT_FALSE(app.isRegisteredForRemoteNotifications());
    settle();
    EXPECT_THAT(delegate->settings, ElementsAre(asked));
    EXPECT_TRUE(app.isRegisteredForRemoteNotifications());

    // A refusal still answers, with the kinds the user allows.
    app.setAllowedUserNotificationTypes(UserNotificationType::Badge);
    // The answer is what was asked for and is also allowed: sound and badge against badge gives
    // badge. The "reply" category comes back unchanged.
    app.registerUserNotificationSettings({UserNotificationType::Sound | UserNotificationType::Badge, {"reply"}});
    settle();
    ASSERT_EQ(delegate->settings.size(), 2u);
    EXPECT_EQ(delegate->settings[1], (UserNotificationSettings{UserNotificationType::Badge, {"reply"}}));

    // An answer still on its way when the kit is reset reaches nobody.
    app.registerUserNotificationSettings(asked);
    resetKit();
    // The delegate is set again so that a late answer would have somebody to reach; the count
    // staying at 2 shows that it was dropped.
    app.setDelegate(delegate);
    settle();
    EXPECT_EQ(delegate->settings.size(), 2u);
    EXPECT_FALSE(app.requestedUserNotificationSettings());
}

TEST_F(ApplicationTest, TokensAndFailuresReachTheDelegate)
{
    auto delegate = std::make_shared<NotificationDelegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    // Bytes become lower-case hex in angle brackets with a space after every fourth byte. Nine
    // bytes give groups of 4, 4 and 1, zeros keep both digits, and no bytes give "<>". A token
    // passed as a string goes through as it is.
    app.receiveDeviceToken(foundation::Bytes{0x0a, 0x1b, 0x2c, 0x3d, 0xff, 0x00, 0x7e, 0x80, 0x01});
    app.receiveDeviceToken(std::string("<abcd>"));
    app.receiveDeviceToken(foundation::Bytes{});
    app.failToRegisterForRemoteNotifications("no valid entitlement");
    EXPECT_THAT(delegate->calls,
        ElementsAre("token <0a1b2c3d ff007e80 01>", "token <abcd>", "token <>", "failed no valid entitlement"));
}

TEST_F(ApplicationTest, RemoteNotificationsRecordTheirFetchResult)
{
    auto delegate = std::make_shared<NotificationDelegate>();
    auto& app = Application::shared();
    const foundation::Json push = {{"aps", {{"alert", "new course"}}}, {"type", 3}};

    // No delegate: recorded, nobody answers.
    EXPECT_EQ(app.receiveRemoteNotification(push), 0u);
    app.setDelegate(delegate);
    delegate->fetchAnswer = FetchResult::NewData;
    EXPECT_EQ(app.receiveRemoteNotification(push), 1u);
    delegate->fetchAnswer.reset();
    EXPECT_EQ(app.receiveRemoteNotification(foundation::Json::object()), 2u);

    const auto& received = app.receivedRemoteNotifications();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].userInfo, push);
    EXPECT_FALSE(received[0].fetchResult);
    EXPECT_EQ(received[1].fetchResult, FetchResult::NewData);
    EXPECT_FALSE(received[2].fetchResult) << "the delegate kept the completion";

    // A late completion lands on its own entry; only its first call counts.
    delegate->pendingCompletion(FetchResult::Failed);
    delegate->pendingCompletion(FetchResult::NoData);
    EXPECT_EQ(app.receivedRemoteNotifications()[2].fetchResult, FetchResult::Failed);
    EXPECT_THAT(delegate->calls, ElementsAre("notification " + push.dump(), "notification {}"));

    // After a reset an old completion touches nothing.
    delegate->fetchAnswer.reset();
    app.receiveRemoteNotification(push);
    auto stale = delegate->pendingCompletion;
    resetKit();
    EXPECT_THAT(app.receivedRemoteNotifications(), IsEmpty());
    // A fresh entry is added after the reset so that the stale completion has something it could
    // wrongly write to.
    app.receiveRemoteNotification(push);
    stale(FetchResult::NewData);
    EXPECT_FALSE(app.receivedRemoteNotifications()[0].fetchResult);
}

TEST_F(ApplicationTest, LaunchOptionsCarryTheLaunchingNotification)
{
    auto delegate = std::make_shared<NotificationDelegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    const foundation::Json push = {{"aps", {{"alert", "hi"}}}, {"objId", "42"}};
    app.launch(Application::launchOptionsWithRemoteNotification(push));
    // The same options must be readable in both places: as the delegate's argument and, after the
    // launch, from the application.
    EXPECT_EQ(delegate->launchOptions[Application::LaunchOptionsRemoteNotificationKey], push);
    EXPECT_EQ(app.launchOptions(), delegate->launchOptions);
}

} // namespace
