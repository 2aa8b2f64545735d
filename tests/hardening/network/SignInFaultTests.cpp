// Signing in with a password while the service fails in every way: the page stays with the
// account and the password as typed, the earlier session stays, one message shows and no
// spinner, and tapping the button again signs in.
#include "tests/hardening/network/FaultTest.h"

#include "login/LumoLoginViewController.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"

namespace {

using foundation::Json;
using testsupport::Reply;
using testsupport::ServiceFault;

constexpr const char* kSignInPath = "login/mnp";
constexpr const char* kSignInModulePath = "newSvcconf/moduleConfig";

const Reply& signInAccepted()
{
    // Built once and handed out by reference, so the fault and the retry are given the same sound
    // answer. Its userId 43 differs from the 42 saved in SetUp, which lets the test tell from the
    // id alone whose session is current.
    static const Reply reply = Reply::json(Json{{"flag", true},
        {"result", {{"userId", 43}, {"svcCode", "S1"}, {"username", "lisi"}, {"mobile", "13800138000"},
                       {"authToken", "auth-secret"}, {"accessToken", "access-secret"}, {"orgId", 9}, {"deptId", 3}}}});
    return reply;
}

class SignInFaultTest : public faulttest::FaultTest, public ::testing::WithParamInterface<ServiceFault> {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the replies and the session below are laid on top of
        // it.
        faulttest::FaultTest::SetUp();
        LumoConfig::sharedConfig().setFirstPageConfig(
            std::make_shared<LumoFirstPageConfig>(Json{{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}}}}));
        // The set-up after a sign-in stops at a refused module configuration: the page stays.
        service.on("GET", kSignInModulePath, Reply::json({{"flag", false}, {"msg", "配置读取失败"}}));
        AppDelegateManager::shareInstance().setupDB();
        // Only the id and the name are set, no token: the test later expects an empty accessToken,
        // so one taken over from a failed answer would show.
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = foundation::Number(42);
        session->username = "zhangsan";
        session->save();
    }

    void tapLogin()
    {
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(kit::testing::tap(*screen->LoginView()));
        kit::testing::settle();
    }

    // Filled by the test body; tapLogin dereferences it, so it must be set before the first tap.
    std::shared_ptr<LumoLoginViewController> screen;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_P(SignInFaultTest, KeepsThePageAndWhatWasTypedAndSignsInOnTheRetry)
{
    const ServiceFault fault = GetParam();
    // Set before the tap, so that the first sign-in request already meets the fault.
    playFault(fault, "POST", kSignInPath, signInAccepted());
    screen = std::make_shared<LumoLoginViewController>();
    navigation = present(screen);
    screen->accountInputField()->setText("lisi");
    screen->passwordInputField()->setText("pw 密码");
    tapLogin();
    waitForAnswers(kSignInPath);
    faultEnds(fault);

    // For an answer that arrives whole this checks only the spinner, so text from the refused
    // module configuration does not fail the test.
    const auto seen = expectOneClearMessage(fault);
    RecordProperty("message", seen);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->accountInputField()->text(), "lisi");
    EXPECT_EQ(screen->passwordInputField()->text(), "pw 密码");
    // The sign-in went through despite the fault, so the session is already 43 and there is
    // nothing to retry.
    if (testsupport::arrivesWhole(fault)) {
        EXPECT_EQ(LoginResultInfo::sharedLoginResult()->userId.longLongValue(), 43);
        return;
    }
    EXPECT_EQ(LoginResultInfo::sharedLoginResult()->userId.longLongValue(), 42) << "the earlier session stays";
    EXPECT_TRUE(LoginResultInfo::sharedLoginResult()->accessToken.empty());
    // The saved copy is checked apart from the shared object, since either could be overwritten
    // without the other.
    const auto archived = LoginResultInfo::archivedLoginResult();
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->username, "zhangsan");
    EXPECT_EQ(service.count(kSignInModulePath), 0u);

    letMessagesGo();
    takeFaultBack("POST", kSignInPath, signInAccepted());
    tapLogin();
    // Two, because the first tap's request counts as well.
    waitForAnswers(kSignInPath, 2);
    EXPECT_TRUE(runUntil([] { return LoginResultInfo::sharedLoginResult()->userId.longLongValue() == 43; }, 5));
    // The empty default turns a missing field into a failed comparison.
    EXPECT_EQ(service.last(kSignInPath).json().value("mobile", ""), "lisi") << "the retry sends what was typed";
    EXPECT_EQ(service.last(kSignInPath).json().value("password", ""), "pw 密码");
    EXPECT_EQ(spinners(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, SignInFaultTest, ::testing::ValuesIn(testsupport::allServiceFaults()), faulttest::faultName);

} // namespace
