// The login tab containers: the pages made from the organisation's login ways, switching
// between them, and the lock of a build that carries its own organisation code.
#include "login/LumoBaseLoginSegmentedPageViewController.h"
#include "login/LumoLoginViewController.h"
#include "login/LumoMultiLoginModeViewController.h"
#include "login/LumoVerifyCodeLoginViewController.h"
#include "tests/login/LoginTest.h"

#include "app/local/LumoLocalServerConfig.h"

#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

using foundation::Json;
using ::testing::ElementsAreArray;
using testsupport::Reply;

// Builds the tab containers from first page data and checks the pages, titles and back navigation
// that result. Each test sets the login ways and the built-in code first and pushes the container
// afterwards, because the container works out its tabs and its lock from them. Taps on the
// segmented control then move a scroll view whose pages lie side by side, while each page stays
// alive and can call back into the container. The last test puts the other container class through
// the same choice of ways and the same lock.
class LoginTabsTest : public logintest::LoginTest {
protected:
    static void useWays(const std::vector<std::pair<const char*, const char*>>& ways)
    {
        // Starts as an array so that an organisation without ways still sends an empty list and
        // not a null.
        Json list = Json::array();
        for (const auto& [code, name] : ways)
            list.push_back({{"loginWayCode", code}, {"loginWayName", name}});
        useFirstPage({{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}}}, {"orgLoginWays", list}});
    }

    // The organisation code built into the shipped server configuration; nothing for none.
    static void useBuiltInCode(std::optional<std::string> code)
    {
        auto& server = LumoConfig::sharedConfig().localConfig()->localServerConfig;
        // An absent code is stored as a default-made Text, a state of its own that LoginLockTest
        // expects to lock the tabs just as a real code does.
        server->appCode = code ? foundation::Text(*code) : foundation::Text();
    }

    // The container pushed onto a stack over a first screen, as the enterprise ID screen does.
    template <class Container> std::shared_ptr<Container> pushContainer()
    {
        // The screen underneath gives the container something to go back to; without it the back
        // button and swipe checks would prove nothing.
        navigation = present(std::make_shared<kit::ViewController>());
        auto container = std::make_shared<Container>();
        navigation->pushViewController(container, false);
        kit::testing::settle();
        return container;
    }

    // Held by the fixture so that the stack, and with it the container and its pages, outlives
    // pushContainer().
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// --- Login ways ---------------------------------------------------------------------------------

struct WaysCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> ways;
    std::vector<std::string> tabs; // the control's titles; empty: no control
    std::string title; // the navigation title
    // Class names in page order, also for a single page, where no control is shown.
    std::vector<std::string> pageClasses;
};

void PrintTo(const WaysCase& c, std::ostream* out) { *out << c.name; }

class LoginWaysTest : public LoginTabsTest, public ::testing::WithParamInterface<WaysCase> { };

// Ways ending in MNP or UNP count as password ways and MNC or UNC as code ways; the first of each
// kind is taken and the rest are dropped. Two hits give a control, one gives a plain navigation
// title, and none gives one untitled empty page.
TEST_P(LoginWaysTest, TakeTheFirstPasswordAndTheFirstCodeWayInServerOrder)
{
    const WaysCase& c = GetParam();
    useWays(c.ways);
    useBuiltInCode("");
    auto container = pushContainer<LumoStandardLoginSegmentedPageViewController>();

    std::vector<std::string> tabs;
    // There is no control with fewer than two tabs; the list then stays empty, which is what such
    // cases expect.
    if (const auto& control = container->segmentedControl()) {
        for (long i = 0; i < control->numberOfSegments(); ++i)
            tabs.push_back(control->titleForSegment(i));
        EXPECT_EQ(control->frame().size, kit::Size(175, 27));
        EXPECT_EQ(container->navigationItem().titleView(), control);
    }
    EXPECT_THAT(tabs, ElementsAreArray(c.tabs));
    EXPECT_EQ(container->navigationItem().title(), c.title);

    std::vector<std::string> classes;
    for (std::size_t i = 0; i < container->pages().size(); ++i) {
        const auto& page = container->pages()[i];
        ASSERT_NE(page, nullptr);
        // The class name comes from the object's runtime class, so the table can name classes as
        // text. The cast to a reference throws if a page is not a foundation object.
        classes.push_back(std::string(dynamic_cast<foundation::Object&>(*page).objectClass().name()));
        // Pages lie side by side, one page width apart: page 0 at x 0, page 1 at 375.
        EXPECT_EQ(page->view()->frame().origin, kit::Point(375.0 * double(i), 0));
        EXPECT_EQ(page->parentViewController(), container.get());
    }
    EXPECT_THAT(classes, ElementsAreArray(c.pageClasses));
    // True for OnlyOauth and NoWays, where the empty page stands in for a login way and carries no
    // page code.
    const bool untitledPage = c.tabs.empty() && c.title.empty();
    for (const Json& config : container->viewControllerConfigs())
        EXPECT_EQ(config["PageCode"], untitledPage ? "" : "FUN_CONFIG_LOGINCONFIG");
}

// SecondPasswordWaySkipped has two password ways, and the earlier one gives the tab its name. In
// OtherCodesAreNoTabs the quick login is passed over although its code also ends in MNC.
// OnlyUnregisteredCodeWay keeps the title of its way but gets the empty page, so a title does not
// promise a login form.
INSTANTIATE_TEST_SUITE_P(Organisations, LoginWaysTest,
    ::testing::Values(
        WaysCase{"CodeThenPassword", {{"FUN_LOGIN_MNC", "验证码登录"}, {"FUN_LOGIN_MNP", "密码登录"}},
            {"验证码登录", "密码登录"}, "", {"LumoVerifyCodeLoginViewController", "LumoLoginViewController"}},
        WaysCase{"SecondPasswordWaySkipped",
            {{"FUN_LOGIN_MNP", "手机号登录"}, {"FUN_LOGIN_UNP", "用户名登录"}, {"FUN_LOGIN_MNC", "验证码登录"}},
            {"手机号登录", "验证码登录"}, "", {"LumoLoginViewController", "LumoVerifyCodeLoginViewController"}},
        WaysCase{"OnlyPassword", {{"FUN_LOGIN_MNP", "密码登录"}}, {}, "密码登录", {"LumoLoginViewController"}},
        WaysCase{"OnlyUnregisteredCodeWay", {{"FUN_LOGIN_UNC", "用户名验证码"}}, {}, "用户名验证码",
            {"LumoEmptyViewController"}},
        WaysCase{"OtherCodesAreNoTabs", {{"FUN_LOGIN_QUICK_MNC", "快速登录"}, {"FUN_LOGIN_UNP", "密码登录"}}, {},
            "密码登录", {"LumoLoginViewController"}},
        WaysCase{"OnlyOauth", {{"FUN_LOGIN_OAUTH", "第三方"}}, {}, "", {"LumoEmptyViewController"}},
        WaysCase{"NoWays", {}, {}, "", {"LumoEmptyViewController"}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Switching ----------------------------------------------------------------------------------

TEST_F(LoginTabsTest, ControlSwitchesPagesAndAPageCallbackReappliesTheControlsSelection)
{
    useWays({{"FUN_LOGIN_MNP", "密码登录"}, {"FUN_LOGIN_MNC", "验证码登录"}});
    useBuiltInCode("");
    auto container = pushContainer<LumoStandardLoginSegmentedPageViewController>();
    auto& control = *container->segmentedControl();
    auto* password = dynamic_cast<LumoLoginViewController*>(container->pages()[0].get());
    ASSERT_NE(password, nullptr);

    // The control still stands on 0, so asking for 1 changes nothing. The callback makes the
    // container apply the control's selection again, which is why the later call with 0 leaves
    // page 1 in place.
    password->updateSelectIndex()(1);
    advance(0.5);
    EXPECT_EQ(container->selectedIndex(), 0) << "the number the page passes is not used";
    EXPECT_EQ(container->scrollView()->contentOffset(), kit::Point(0, 0));

    // Taps at the centre of the second segment, as a tap on the middle of the whole control would
    // fall between the two.
    ASSERT_TRUE(kit::testing::tap(control, control.segmentFrame(1).center()));
    // Half a second lets the scroll finish before the offset is read.
    advance(0.5);
    EXPECT_EQ(container->selectedIndex(), 1);
    EXPECT_EQ(container->scrollView()->contentOffset(), kit::Point(375, 0));
    password->updateSelectIndex()(0);
    advance(0.5);
    EXPECT_EQ(container->scrollView()->contentOffset(), kit::Point(375, 0));
}

TEST_F(LoginTabsTest, CodeCountdownRunsOnWhileThePasswordTabShows)
{
    // The count needs no more than the accepting flag; this reply carries no token.
    service.on("POST", "resPwd/checkMobileAndGetCheckNum", Reply::json({{"flag", true}}));
    useWays({{"FUN_LOGIN_MNC", "验证码登录"}, {"FUN_LOGIN_MNP", "密码登录"}});
    useBuiltInCode("");
    auto container = pushContainer<LumoStandardLoginSegmentedPageViewController>();
    auto* code = dynamic_cast<LumoVerifyCodeLoginViewController*>(container->pages()[0].get());
    ASSERT_NE(code, nullptr);
    code->phoneInputField()->setText("13800138000");
    ASSERT_TRUE(kit::testing::tap(*code->verifyCodeButton()));
    waitForAnswers("resPwd/checkMobileAndGetCheckNum");
    advance(2); // the toast goes

    auto& control = *container->segmentedControl();
    ASSERT_TRUE(kit::testing::tap(control, control.segmentFrame(1).center()));
    advance(10);
    ASSERT_TRUE(kit::testing::tap(control, control.segmentFrame(0).center()));
    advance(0.5);
    // 2 + 10 + 0.5 seconds have passed since the answer, so twelve whole seconds are gone: 60 - 12
    // = 48. A count that stopped behind the other tab would show about ten more.
    EXPECT_EQ(code->verifyCodeButton()->currentTitle(), "48s");
}

// --- Leaving ------------------------------------------------------------------------------------

struct LockCase {
    const char* name;
    std::optional<std::string> builtInCode;
    // Decides the back button, the left bar items and the answer to the swipe gesture together.
    bool canLeave;
};

void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class LoginLockTest : public LoginTabsTest, public ::testing::WithParamInterface<LockCase> { };

TEST_P(LoginLockTest, BuiltInCodeRemovesBackAndSwipeBack)
{
    const LockCase& c = GetParam();
    useWays({{"FUN_LOGIN_MNP", "密码登录"}});
    useBuiltInCode(c.builtInCode);
    auto container = pushContainer<LumoStandardLoginSegmentedPageViewController>();

    EXPECT_EQ(container->navigationItem().hidesBackButton(), !c.canLeave);
    EXPECT_EQ(container->navigationItem().leftBarButtonItems().empty(), !c.canLeave);
    // This is the container's own answer to the gesture. It differs by case, while the recogniser
    // checked below is off in each of them.
    EXPECT_EQ(container->gestureRecognizerShouldBegin(), c.canLeave);
    EXPECT_EQ(navigation->navigationDelegate().get(), container.get());
    EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled()) << "off while the tabs show";

    // Even where leaving is allowed the swipe must not pop, because the recogniser is disabled as
    // long as the tabs show. The back item is the way out there.
    kit::testing::swipeBack(*navigation);
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), container) << "no swipe back from the tabs";

    // The lock covers what the user can do; a pop from code still works, also with a built-in
    // code. The recogniser must then come back on, or the screens below would lose their swipe.
    navigation->popViewController(false);
    kit::testing::settle();
    EXPECT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled()) << "on again when the tabs go";
}

INSTANTIATE_TEST_SUITE_P(Builds, LoginLockTest,
    ::testing::Values(LockCase{"NoCode", std::string(), true}, LockCase{"OwnCode", std::string("acme"), false},
        LockCase{"AbsentCode", std::nullopt, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LoginTabsTest, MultiModeBuildsTheSameTabsOnTheSegmentedPageBase)
{
    // The user name way comes before the mobile one here, so it takes the password tab and the
    // third way is dropped. The rule follows the order of the list, not a preference between
    // codes.
    useWays({{"FUN_LOGIN_MNC", "验证码登录"}, {"FUN_LOGIN_UNP", "密码登录"}, {"FUN_LOGIN_MNP", "手机登录"}});
    useBuiltInCode("acme");
    auto container = pushContainer<LumoMultiLoginModeViewController>();

    EXPECT_THAT(container->segmentedItems(), ElementsAreArray({"验证码登录", "密码登录"}));
    // Stops the test if a page is missing, since the next lines index both.
    ASSERT_EQ(container->viewControllers().size(), 2u);
    EXPECT_NE(dynamic_cast<LumoVerifyCodeLoginViewController*>(container->viewControllers()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LumoLoginViewController*>(container->viewControllers()[1].get()), nullptr);
    EXPECT_EQ(container->segmentedControlWidth(), 120);
    // The code acme locks this container in the same way as the standard one.
    EXPECT_TRUE(container->navigationItem().hidesBackButton());
    EXPECT_FALSE(container->gestureRecognizerShouldBegin());
}

} // namespace
