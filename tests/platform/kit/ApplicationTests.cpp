#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Application.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

using ApplicationTest = KitTest;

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
    auto guide = makeWindow(1502);
    auto prompt = makeWindow(1501);
    auto viewer = makeWindow(233);
    guide->makeKeyAndVisible();
    prompt->makeKeyAndVisible();
    viewer->setHidden(false);
    EXPECT_THAT(app.windows(), ElementsAre(main, viewer, prompt, guide));
    EXPECT_EQ(app.keyWindow(), prompt);
    EXPECT_TRUE(prompt->isKeyWindow());

    // Removing the key window hands key status to the topmost one left.
    prompt->setHidden(true);
    prompt.reset();
    EXPECT_EQ(app.keyWindow(), guide);
    guide->setHidden(true);
    main->makeKeyWindow();
    EXPECT_EQ(app.keyWindow(), main);
    EXPECT_THAT(app.windows(), ElementsAre(main, viewer));

    // A window nobody keeps goes away: the list holds windows weakly.
    viewer.reset();
    EXPECT_THAT(app.windows(), ElementsAre(main));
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
    window->setRootViewController(first);
    EXPECT_THAT(first->log, ElementsAre("load"));
    window->makeKeyAndVisible();
    EXPECT_THAT(first->log, ElementsAre("load", "appear"));
    EXPECT_EQ(first->view()->frame(), window->bounds());

    auto second = std::make_shared<Screen>();
    window->setRootViewController(second);
    EXPECT_THAT(first->log, ElementsAre("load", "appear", "disappear"));
    EXPECT_THAT(second->log, ElementsAre("load", "appear"));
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
    EXPECT_TRUE(app.launch({{"key", "value"}}));
    app.enterBackground();
    app.becomeActive();
    EXPECT_THAT(delegate->calls, ElementsAre("launch value", "active", "background", "active"));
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
    EXPECT_EQ(app.statusBarFrame(), Rect());
    EXPECT_EQ(app.lastStatusBarAnimation(), StatusBarAnimation::Fade);
    app.setStatusBarHidden(false);
    EXPECT_EQ(app.statusBarFrame(), Rect(0, 0, 375, 20));

    EXPECT_FALSE(app.openURL("prefs:root=LOCATION_SERVICES")) << "no app opens it";
    app.setOpenableURL([](const std::string& url) { return url.rfind("https:", 0) == 0; });
    EXPECT_TRUE(app.openURL("https://example.com/app"));
    EXPECT_THAT(app.openedURLs(), ElementsAre("https://example.com/app"));
}

TEST_F(ApplicationTest, AStatusBarTapScrollsTheOnlyScrollViewThatScrollsToTop)
{
    auto root = std::make_shared<ViewController>();
    show(root);
    auto list = std::make_shared<ScrollView>(Rect{0, 0, 375, 300});
    auto pager = std::make_shared<ScrollView>(Rect{0, 300, 375, 300});
    for (const auto& s : {list, pager}) {
        s->setContentSize({375, 2000});
        s->setContentOffset({0, 500});
        root->view()->addSubview(s);
    }
    tapStatusBar();
    EXPECT_EQ(list->contentOffset().y, 500) << "two candidates: none scrolls";
    pager->setScrollsToTop(false);
    tapStatusBar();
    advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(list->contentOffset().y, 0);
    EXPECT_EQ(pager->contentOffset().y, 500);
}

} // namespace
