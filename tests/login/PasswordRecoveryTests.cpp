// Finding a forgotten password (code, check, new password, back to the login tabs) and changing
// the signed-in user's password.
#include "login/LumoBaseLoginSegmentedPageViewController.h"
#include "login/LumoChangePasswordViewController.h"
#include "login/LumoFindPasswordViewController.h"
#include "tests/login/LoginTest.h"

#include "app/session/LoginResultInfo.h"

#include "platform/foundation/values/Reflection.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::Contains;

// The first three belong to the reset, which is tied together by a token. The last is the change
// for a signed-in user, who is identified by user id. Tests count both kinds to show that a screen
// used the right one.
constexpr const char* kPasswordRecoveryCodePath = "resPwd/checkMobileAndGetCheckNum";
constexpr const char* kCheckPath = "resPwd/checkCheckNum";
constexpr const char* kResetPath = "resPwd/resetPassword";
constexpr const char* kChangePath = "personalCenter/updateMyInfo";

// The settings list that opens the change of password.
class MoreInfomationViewController : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(MoreInfomationViewController)
};
// The comma expression discards the result of the call and leaves true. Initialising the constant
// therefore registers the class before any test runs, so that it can be found by name.
const bool passwordRecoveryTestsRegistered = (foundation::registerClasses<MoreInfomationViewController>(), true);

class RecoveryTest : public logintest::LoginTest {
protected:
    // By default every step succeeds. A test that needs a refusal scripts its path again after
    // this.
    void SetUp() override
    {
        LoginTest::SetUp();
        service.on("POST", kPasswordRecoveryCodePath, Reply::json({{"flag", true}, {"result", "reset-token"}}));
        service.on("POST", kCheckPath, Reply::json({{"flag", true}}));
        service.on("POST", kResetPath, Reply::json({{"flag", true}}));
        service.on("POST", kChangePath, Reply::json({{"flag", true}}));
    }

    // The cast also accepts classes derived from Top, so ask for the most specific screen that
    // matters.
    template <typename Top>
    bool shows() const
    {
        return dynamic_cast<Top*>(navigation->topViewController().get()) != nullptr;
    }

    // Pushes the screen on the stack without animation and settles.
    void push(const std::shared_ptr<kit::ViewController>& screen)
    {
        navigation->pushViewController(screen, false);
        kit::testing::settle();
    }

    // The same screen and button serve both the reset and the change. Which request goes out
    // depends on how the screen was created.
    void tapDone(LumoChangePasswordViewController& screen) { ASSERT_TRUE(kit::testing::tap(*screen.doneButton())); }

    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// --- Finding the password -----------------------------------------------------------------------

TEST_F(RecoveryTest, AResetGoesFromTheCodeToTheLoginTabs)
{
    // The mobile number has to be in the session before the find-password screen is built and
    // pushed, or the prefilled field checked below would be empty.
    auto session = LoginResultInfo::sharedLoginResult();
    session->mobile = "13800138000";
    // The login tabs lie at the bottom of the stack, so the finished reset has a screen to return
    // to.
    navigation = present(std::make_shared<LumoStandardLoginSegmentedPageViewController>());
    auto find = std::make_shared<LumoFindPasswordViewController>();
    push(find);
    EXPECT_EQ(find->phoneInputField()->text(), "13800138000") << "prefilled from the session";

    find->requestVerificationCode();
    waitForAnswers(kPasswordRecoveryCodePath);
    // The token is the result of the code request. It is sent again with the check and with the
    // new password, so the same text must turn up in both bodies.
    EXPECT_EQ(find->token(), "reset-token");
    find->verificationCodeInputField()->setText("5678");
    advance(3); // the code toast fades
    ASSERT_TRUE(kit::testing::tap(*find->loginButtonView()));
    ASSERT_TRUE(service.waitForRequests(kCheckPath));
    EXPECT_EQ(service.last(kCheckPath).json(),
        (Json{{"mobile", "13800138000"}, {"checkNum", "5678"}, {"token", "reset-token"}}));
    ASSERT_TRUE(runUntil([&] { return shows<LumoChangePasswordViewController>(); }));
    kit::testing::settle();

    // The wait above has established the type of the top screen, so the cast does not give null
    // here.
    auto change = std::dynamic_pointer_cast<LumoChangePasswordViewController>(navigation->topViewController());
    EXPECT_TRUE(change->isLoginResetPwd());
    change->passwordInputField()->setText("abcd1234");
    change->confirmPasswordInputField()->setText("abcd1234");
    tapDone(*change);
    ASSERT_TRUE(service.waitForRequests(kResetPath));
    EXPECT_EQ(service.last(kResetPath).json(), (Json{{"token", "reset-token"}, {"newPassword", "abcd1234"}}));
    ASSERT_TRUE(runUntil([&] { return shows<LumoStandardLoginSegmentedPageViewController>(); }));
    // A size of 1 shows that both the new-password screen and the find-password screen beneath it
    // are gone.
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "past the find-password screen";
    EXPECT_EQ(service.count(kChangePath), 0u);
}

struct FindCase {
    const char* name;
    const char* phone;
    const char* code;
    bool codeRequested;
    const char* message;
};

void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class FindCheckTest : public RecoveryTest, public ::testing::WithParamInterface<FindCase> { };

// Each case must show its own message and stay on the page. The messages are read before time is
// advanced, because they fade.
TEST_P(FindCheckTest, ChecksBeforeAskingTheServer)
{
    const FindCase& c = GetParam();
    auto find = std::make_shared<LumoFindPasswordViewController>();
    navigation = present(find);
    find->phoneInputField()->setText(c.phone);
    if (c.codeRequested) {
        find->requestVerificationCode();
        waitForAnswers(kPasswordRecoveryCodePath);
    }
    find->verificationCodeInputField()->setText(c.code);
    ASSERT_TRUE(kit::testing::tap(*find->loginButtonView()));
    kit::testing::settle();
    EXPECT_THAT(messages(), Contains(std::string(c.message)));
    advance(1);
    EXPECT_FALSE(shows<LumoChangePasswordViewController>());
}

// The cases show the order of the checks. TenDigits also lacks a requested code, yet it gets the
// message about the number, so the length is checked first. Only a complete 11-digit number with a
// code typed in reaches the complaint that no code was requested.
INSTANTIATE_TEST_SUITE_P(Forms, FindCheckTest,
    ::testing::Values(FindCase{"NoPhone", "", "1", false, "请输入账号"},
        FindCase{"NoCode", "13800138000", "", false, "请输入验证码"},
        FindCase{"TenDigits", "1380013800", "1", false, "请输入有效的手机号码"},
        FindCase{"NoCodeRequested", "13800138000", "1", false, "您输入的认证码为无效的认证码，请先获取认证码"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RecoveryTest, ACheckAnswerWithoutATrueFlagStaysOnThePage)
{
    // The answer has a result but no flag. For this check a missing flag counts as a failure.
    service.on("POST", kCheckPath, Reply::json({{"result", "x"}}));
    auto find = std::make_shared<LumoFindPasswordViewController>();
    navigation = present(find);
    find->phoneInputField()->setText("13800138000");
    find->requestVerificationCode();
    waitForAnswers(kPasswordRecoveryCodePath);
    find->verificationCodeInputField()->setText("5678");
    // The toast must be gone before the tap. Otherwise the wait for a non-empty message list below
    // would end at once on the old message, before the answer to the check has been shown.
    advance(3); // the code toast fades
    ASSERT_TRUE(kit::testing::tap(*find->loginButtonView()));
    ASSERT_TRUE(service.waitForRequests(kCheckPath));
    ASSERT_TRUE(runUntil([] { return !messages().empty(); }));
    EXPECT_THAT(messages(), Contains(std::string("认证码校验失败")));
    EXPECT_FALSE(shows<LumoChangePasswordViewController>());
}

// --- The new password ---------------------------------------------------------------------------

struct PasswordCase {
    const char* name;
    const char* password;
    const char* confirmation;
    const char* message; // nullptr: accepted
};

void PrintTo(const PasswordCase& c, std::ostream* out) { *out << c.name; }

class NewPasswordTest : public RecoveryTest, public ::testing::WithParamInterface<PasswordCase> { };

// A rejected pair must show its message and send no reset, even after time has moved on. An
// accepted pair must arrive in the request.
TEST_P(NewPasswordTest, AcceptsEightToSixteenMatchingCharacters)
{
    const PasswordCase& c = GetParam();
    auto change = LumoChangePasswordViewController::initWithToken("reset-token");
    navigation = present(change);
    change->passwordInputField()->setText(c.password);
    change->confirmPasswordInputField()->setText(c.confirmation);
    tapDone(*change);
    if (c.message) {
        kit::testing::settle();
        EXPECT_THAT(messages(), Contains(std::string(c.message)));
        advance(1);
        EXPECT_EQ(service.count(kResetPath), 0u);
        return;
    }
    ASSERT_TRUE(service.waitForRequests(kResetPath));
    EXPECT_EQ(service.last(kResetPath).json()["newPassword"], c.confirmation);
}

// The lengths lie on both sides of each limit: 7 is refused and 8 accepted, 16 accepted and 17
// refused. An empty confirmation gets a message of its own instead of the one for texts that
// differ.
INSTANTIATE_TEST_SUITE_P(Lengths, NewPasswordTest,
    ::testing::Values(PasswordCase{"Empty", "", "", "请输入新密码"},
        PasswordCase{"Seven", "abcdefg", "abcdefg", "请输入8位字数以上的密码"},
        PasswordCase{"Eight", "abcdefgh", "abcdefgh", nullptr},
        PasswordCase{"Sixteen", "abcdefghijklmnop", "abcdefghijklmnop", nullptr},
        PasswordCase{"Seventeen", "abcdefghijklmnopq", "abcdefghijklmnopq", "密码最多只能输入16位字数"},
        PasswordCase{"NoConfirmation", "abcdefgh", "", "确认新密码"},
        PasswordCase{"LastCharacterDiffers", "abcdefgh", "abcdefgi", "两次输入的密码不一致"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RecoveryTest, AResetWithAnEmptyTokenSendsNothing)
{
    // With a user id in the session, a change of password could be sent. This shows that an empty
    // token does not turn the reset into a change for that user.
    LoginResultInfo::sharedLoginResult()->userId = foundation::Number(43);
    auto change = LumoChangePasswordViewController::initWithToken("");
    navigation = present(change);
    change->passwordInputField()->setText("abcd1234");
    change->confirmPasswordInputField()->setText("abcd1234");
    tapDone(*change);
    kit::testing::settle();
    EXPECT_THAT(messages(), Contains(std::string("认证码校验失败")));
    advance(1);
    // Counts cannot be negative, so a sum of zero means that neither path was called.
    EXPECT_EQ(service.count(kResetPath) + service.count(kChangePath), 0u);
}

TEST_F(RecoveryTest, AChangeEndsOnTheSettingsListAndNeedsASession)
{
    // The settings list is the bottom screen, the one the finished change has to come back to.
    navigation = present(std::make_shared<MoreInfomationViewController>());
    // Made without a token, unlike the screens of the reset, so this one takes the change path
    // with the user id.
    auto change = std::make_shared<LumoChangePasswordViewController>();
    push(change);
    change->passwordInputField()->setText("abcd1234");
    change->confirmPasswordInputField()->setText("abcd1234");
    tapDone(*change);
    advance(1);
    EXPECT_EQ(service.count(kChangePath), 0u) << "sent without a session";

    // The texts are not typed again. The second tap sends the password entered before, so the
    // refused first attempt must have left both fields alone.
    LoginResultInfo::sharedLoginResult()->userId = foundation::Number(43);
    tapDone(*change);
    ASSERT_TRUE(service.waitForRequests(kChangePath));
    EXPECT_EQ(service.last(kChangePath).json(), (Json{{"userId", 43}, {"password", "abcd1234"}}));
    ASSERT_TRUE(runUntil([&] { return shows<MoreInfomationViewController>(); }));
    // The screen is still held here after it has left the stack, so its field can be read. The
    // password must not remain in it.
    EXPECT_EQ(change->passwordInputField()->text(), "");
}

} // namespace
