// Each edition's first screen at launch and after logout, the entrance buttons and the Kestrum
// login tabs.
#include "login/LumoBaseLoginSegmentedPageViewController.h"
#include "login/LumoEnterpriseVerifyViewController.h"
#include "login/LumoKestrumSegmentedPageViewController.h"
#include "login/LumoLoginViewController.h"
#include "login/LumoRegisterViewController.h"
#include "login/LumoStandardEntranceViewController.h"
#include "tests/login/LoginTest.h"

#include "shell/LumoEntrancePage.h"

#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/controls/SegmentedControl.h"

#include <gmock/gmock.h>

#include <typeinfo>

namespace {

using foundation::Json;
using testsupport::Reply;
using Edition = LumoLocalSettingConfig::Edition;
using Reason = LumoEntrancePage::Reason;

// Holds what the tests here share: choosing the edition and reading a navigation stack as class
// names.
class EntranceTest : public logintest::LoginTest {
protected:
    // Two flags stand for three editions, and Enterprise is the one with both false. Both are
    // written on each call, so no flag of an earlier edition survives.
    static void useEdition(Edition edition)
    {
        auto& settings = *LumoConfig::sharedConfig().localConfig()->localSettingConfig;
        settings.isKestrum = edition == Edition::Kestrum;
        settings.isStandrad = edition == Edition::Standard;
    }

    // The class names of the stack, root first.
    static std::vector<std::string> stackOf(const LumoBaseNavigationController& navigation)
    {
        // A screen that isn't a foundation::Object is left out of the list, so the result can be
        // shorter than the stack.
        std::vector<std::string> names;
        for (const auto& screen : navigation.viewControllers())
            if (auto* object = dynamic_cast<const foundation::Object*>(screen.get()))
                names.push_back(object->objectClass().name());
        return names;
    }
};

// One start of the app: the edition, the reason for showing the first screen, whether a code is
// stored, and the expected stack from the root up.
struct EntranceCase {
    const char* name;
    Edition edition;
    Reason reason;
    bool storedCode;
    std::vector<std::string> stack;
};

void PrintTo(const EntranceCase& c, std::ostream* out) { *out << c.name; }

class FirstScreenTest : public EntranceTest, public ::testing::WithParamInterface<EntranceCase> { };

// Compares the whole stack and not only the top screen, since the screens below decide where the
// back button leads.
TEST_P(FirstScreenTest, EachEditionStartsOnItsOwnScreen)
{
    const EntranceCase& c = GetParam();
    // The edition and the stored code must be set before show(), which builds the stack from them.
    useEdition(c.edition);
    if (c.storedCode)
        LumoConfig::sharedConfig().setAppCode("ACME01");
    const auto navigation = LumoEntrancePage::show(c.reason);
    kit::testing::settle();
    EXPECT_EQ(stackOf(*navigation), c.stack);
}

// A launch gives a single screen, even for Standard with a stored code. A logout opens deeper:
// Standard goes on to the enterprise page and, with a code, to the login tabs as well. Going back
// from there passes through the same screens in reverse.
INSTANTIATE_TEST_SUITE_P(Editions, FirstScreenTest,
    ::testing::Values(
        EntranceCase{"EnterpriseLaunch", Edition::Enterprise, Reason::Launch, false, {"LumoEnterpriseVerifyViewController"}},
        EntranceCase{"EnterpriseLogout", Edition::Enterprise, Reason::Logout, true,
            {"LumoEnterpriseVerifyViewController", "LumoStandardLoginSegmentedPageViewController"}},
        EntranceCase{"StandardLaunch", Edition::Standard, Reason::Launch, true, {"LumoStandardEntranceViewController"}},
        EntranceCase{"StandardLogoutWithoutCode", Edition::Standard, Reason::Logout, false,
            {"LumoStandardEntranceViewController", "LumoEnterpriseVerifyViewController"}},
        EntranceCase{"StandardLogoutWithCode", Edition::Standard, Reason::Logout, true,
            {"LumoStandardEntranceViewController", "LumoEnterpriseVerifyViewController",
                "LumoStandardLoginSegmentedPageViewController"}},
        EntranceCase{"KestrumLaunch", Edition::Kestrum, Reason::Launch, false, {"LumoKestrumEntranceViewController"}},
        EntranceCase{"KestrumLogout", Edition::Kestrum, Reason::Logout, false,
            {"LumoKestrumEntranceViewController", "LumoKestrumSegmentedPageViewController"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EntranceTest, TheStandardButtonsOpenTheEnterpriseScreenAndTheTrial)
{
    useEdition(Edition::Standard);
    auto entrance = std::make_shared<LumoStandardEntranceViewController>();
    auto navigation = present(entrance);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    ASSERT_TRUE(kit::testing::tap(*entrance->loginButton()));
    // Read without settling first, so a push that was still being animated would fail here.
    EXPECT_EQ(stackOf(*navigation).back(), "LumoEnterpriseVerifyViewController") << "pushed without animation";
    navigation->popViewController(false);
    kit::testing::settle();

    ASSERT_TRUE(kit::testing::tap(*entrance->tryButton()));
    kit::testing::settle();
    // The trial is presented in a navigation controller of its own and not pushed, so it is looked
    // for as the presented controller and then as the top of that stack.
    auto presented = std::dynamic_pointer_cast<kit::NavigationController>(entrance->presentedViewController());
    ASSERT_NE(presented, nullptr);
    auto trial = std::dynamic_pointer_cast<LumoRegisterViewController>(presented->topViewController());
    ASSERT_NE(trial, nullptr);
    EXPECT_TRUE(trial->isTry());
}

// Taps the trial button twice on the same entrance, first with a refused first page and then with
// a good one. This shows that a failed load neither opens the trial nor blocks a second attempt.
TEST_F(EntranceTest, TheKestrumTrialWaitsForTheKestrumFirstPage)
{
    useEdition(Edition::Kestrum);
    service.on("GET", "newSvcconf/firstPage", Reply::json({{"flag", false}, {"msg", "稍后再试"}}));
    auto entrance = std::make_shared<LumoKestrumEntranceViewController>();
    present(entrance);
    ASSERT_TRUE(kit::testing::tap(*entrance->tryButton()));
    ASSERT_TRUE(service.waitForRequests("newSvcconf/firstPage"));
    EXPECT_EQ(service.last("newSvcconf/firstPage").query, "deviceType=2&svcCode=lumokx");
    // Waits until the refused load has ended. While it was still running nothing would be
    // presented either, and the check would pass for the wrong reason.
    runUntil([] { return spinners() == 0; });
    kit::testing::settle();
    EXPECT_EQ(entrance->presentedViewController(), nullptr) << "a failed load presents nothing";

    service.on("GET", "newSvcconf/firstPage", Reply::json({{"flag", true}, {"result", {{"svcCode", "lumokx"}}}}));
    advance(3); // the message fades
    ASSERT_TRUE(kit::testing::tap(*entrance->tryButton()));
    ASSERT_TRUE(runUntil([&] { return entrance->presentedViewController() != nullptr; }));
}

// --- Kestrum tabs -------------------------------------------------------------------------------

TEST_F(EntranceTest, TheKestrumTabsHoldBothLoginsAndGoBackToTheEntrance)
{
    useEdition(Edition::Kestrum);
    auto entrance = std::make_shared<LumoKestrumEntranceViewController>();
    auto navigation = present(entrance);
    ASSERT_TRUE(kit::testing::tap(*entrance->loginButton()));
    kit::testing::settle();
    auto tabs = std::dynamic_pointer_cast<LumoKestrumSegmentedPageViewController>(navigation->topViewController());
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(tabs->segments(), (std::vector<std::string>{"账号登录", "验证码登录"}));
    // Must stop the test on a wrong count, because pages()[1] is read below.
    ASSERT_EQ(tabs->pages().size(), 2u);
    for (const auto& page : tabs->pages()) {
        auto* login = dynamic_cast<LumoBaseLoginViewController*>(page.get());
        ASSERT_NE(login, nullptr);
        EXPECT_TRUE(login->isKestrum());
    }
    // The pages lie side by side, so the second one starts one screen width, 375, from the left.
    EXPECT_EQ(tabs->pages()[1]->view()->frame().x(), 375);

    // The index is set in code and the ValueChanged action is then sent by hand, as a user's tap
    // would do, so that the tabs react to the change.
    tabs->segmentedControl()->setSelectedSegmentIndex(1);
    tabs->segmentedControl()->sendActions(kit::ControlEvent::ValueChanged);
    kit::testing::settle();
    EXPECT_EQ(tabs->selectIndex(), 1);
    // Gives the scroll time to finish. The offset for index 1 is then 1 × 375.
    advance(1);
    EXPECT_EQ(tabs->scrollView()->contentOffset().x, 375) << "the second page shows";

    // With the swipe back turned off, leaving the tabs goes through the back item's handler, which
    // is called next. The entrance's login button only serves as its sender argument.
    EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled());
    tabs->clickBackBarButtonItem(*entrance->loginButton());
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), entrance);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

// Tries to change the control's colours from outside and expects white each time, for the tint as
// well as for the normal title.
TEST_F(EntranceTest, TheKestrumControlKeepsItsLook)
{
    auto tabs = std::make_shared<LumoKestrumSegmentedPageViewController>();
    // Set before the page is presented. Two values go in and only one tab title comes out.
    tabs->setSegments({3, 1});
    present(tabs);
    EXPECT_EQ(tabs->segments(), (std::vector<std::string>{"账号登录"}));
    tabs->setTintColor(graphics::Color::rgb(255, 0, 0));
    EXPECT_EQ(tabs->segmentedControl()->tintColor(), graphics::Color::white());
    // Passing no attributes must not clear the title colour.
    tabs->setAttributeNormal(std::nullopt);
    EXPECT_EQ(tabs->segmentedControl()->titleTextAttributes(kit::ControlStates::Normal).color, graphics::Color::white());
}

} // namespace
