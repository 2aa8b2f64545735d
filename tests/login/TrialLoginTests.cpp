// The trial sign-in: its checks, the code request, the quick login per edition and what a
// failed or incomplete answer leaves behind.
#include "login/LumoRegisterViewController.h"
#include "tests/login/LoginTest.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/kit/overlays/ProgressHUD.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::Contains;
using ::testing::Not;

constexpr const char* kTrialLoginCodePath = "register/askForCheckNum";
constexpr const char* kQuickPath = "login/quick/mnc";
constexpr const char* kTrialLoginFirstPagePath = "newSvcconf/firstPage";
constexpr const char* kTrialLoginModulePath = "newSvcconf/moduleConfig";
constexpr const char* kTrialLoginCachedCode = "FUN_TEST_CACHE";

const Json kTrialLoginAccepted = {{"flag", true},
    {"result",
        {{"userId", 43}, {"svcCode", "TRIAL1"}, {"username", "试用者"}, {"mobile", "13800138000"},
            {"accessToken", "trial-token"}, {"orgId", 7}}}};

class TrialTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // These answers let a sign-in pass as far as the module configuration. A case that needs
        // another answer registers it on the same path afterwards, which replaces the one given
        // here.
        service.on("GET", kTrialLoginCodePath, Reply::json({{"flag", true}}));
        service.on("POST", kQuickPath, Reply::json(kTrialLoginAccepted));
        service.on("GET", kTrialLoginFirstPagePath, Reply::json({{"flag", true}, {"result", {{"svcCode", "TRIAL1"}}}}));
        // The set-up after login stops at a refused module configuration.
        service.on("GET", kTrialLoginModulePath, Reply::json({{"flag", false}, {"msg", "配置读取失败"}}));
        // The cases on cached data insert and query a row, so the database has to be set up before
        // a test body runs.
        AppDelegateManager::shareInstance().setupDB();
    }

    void useStandardEdition() { LumoConfig::sharedConfig().localConfig()->localSettingConfig->isStandrad = true; }

    void open()
    {
        // The argument is what puts the screen into trial mode. The cast yields null if a screen
        // of another class is registered under the name, and the ASSERT then stops the helper.
        screen = std::dynamic_pointer_cast<LumoRegisterViewController>(
            LumoScreenMakers::makeScreen("LumoRegisterViewController", {{"initKestrumTryEntrance", true}}));
        ASSERT_NE(screen, nullptr);
        present(screen);
    }

    void fill(const std::string& phone, const std::string& code)
    {
        screen->phoneNumberInputField()->setText(phone);
        screen->verificationCodeInputField()->setText(code);
    }

    void tapMain() { ASSERT_TRUE(kit::testing::tap(*screen->mainButton())); }
    void tapCode() { ASSERT_TRUE(kit::testing::tap(*screen->verifyCodeButton())); }

    // The main button's tap, its delay and the answers up to the module configuration.
    void signIn()
    {
        tapMain();
        // The request leaves after this delay, not on the tap itself, so the clock has to be moved
        // on before the service is waited for.
        advance(LumoRegisterViewController::kRequestDelay);
        ASSERT_TRUE(service.waitForRequests(kQuickPath));
        // Sign-in can go through more than one request, so the end is told by the spinners being
        // gone, not by the first answer.
        EXPECT_TRUE(runUntil([] { return spinners() == 0; }, 10)) << "the overlay stays";
        kit::testing::settle();
    }

    std::shared_ptr<LumoRegisterViewController> screen;
};

TEST_F(TrialTest, TheTrialScreenComesFromItsMakerInTrialMode)
{
    open();
    EXPECT_TRUE(screen->isTry());
    EXPECT_EQ(screen->title(), "试用");
    EXPECT_EQ(screen->mainButton()->currentTitle(), "登录");
}

// --- Checks -------------------------------------------------------------------------------------

struct TrialLoginCheckCase {
    const char* name;
    bool codeButton; // else the main button
    const char* phone;
    const char* code;
    const char* message; // nullptr: the request goes out
};

// GoogleTest finds this overload by argument lookup and prints the case by name; without it a
// failure would show the bytes of the struct, pointers included.
void PrintTo(const TrialLoginCheckCase& c, std::ostream* out) { *out << c.name; }

class TrialCheckTest : public TrialTest, public ::testing::WithParamInterface<TrialLoginCheckCase> { };

TEST_P(TrialCheckTest, SendsOnlyWhenEveryCheckPasses)
{
    const TrialLoginCheckCase& c = GetParam();
    open();
    fill(c.phone, c.code);
    c.codeButton ? tapCode() : tapMain();
    // The delay is let pass for the refused forms too, because a count of zero taken before it
    // would prove nothing.
    advance(LumoRegisterViewController::kRequestDelay);
    const char* path = c.codeButton ? kTrialLoginCodePath : kQuickPath;
    if (c.message) {
        kit::testing::settle();
        EXPECT_THAT(messages(), Contains(std::string(c.message)));
        advance(1);
        EXPECT_EQ(service.count(kTrialLoginCodePath) + service.count(kQuickPath), 0u);
        return;
    }
    waitForAnswers(path);
    EXPECT_EQ(service.count(path), 1u);
}

// 1380013800a has eleven characters, so it fails on the letter and not on the length, while
// 1380013800 fails on the length. In LoginWithoutCode the phone is valid, so the check of the code
// is the one that speaks. The names end up in the test names, so they have to be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Forms, TrialCheckTest,
    ::testing::Values(TrialLoginCheckCase{"CodeWithoutPhone", true, "", "", "请输入手机号码"},
        TrialLoginCheckCase{"CodeWithTenDigits", true, "1380013800", "", "请输入有效的手机号码"},
        TrialLoginCheckCase{"CodeWithALetter", true, "1380013800a", "", "请输入有效的手机号码"},
        TrialLoginCheckCase{"CodeWithElevenDigits", true, "13800138000", "", nullptr},
        TrialLoginCheckCase{"LoginWithoutPhone", false, "", "1234", "请输入手机号码"},
        TrialLoginCheckCase{"LoginWithALetter", false, "1380013800a", "1234", "请输入有效的手机号码"},
        TrialLoginCheckCase{"LoginWithTenDigits", false, "1380013800", "1234", "请输入有效的手机号码"},
        TrialLoginCheckCase{"LoginWithoutCode", false, "13800138000", "", "验证码为空"},
        TrialLoginCheckCase{"LoginComplete", false, "13800138000", "1234", nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

// --- The code -----------------------------------------------------------------------------------

TEST_F(TrialTest, AnAcceptedCodeRequestStartsTheCountdown)
{
    open();
    fill("13800138000", "");
    tapCode();
    waitForAnswers(kTrialLoginCodePath);
    EXPECT_EQ(service.last(kTrialLoginCodePath).query, "mobile=13800138000&svcCode=0");
    EXPECT_EQ(screen->verifyCodeButton()->currentTitle(), "60s");
    // The code's message stands over the button until it has faded.
    advance(LumoCommonMethod::kToastDuration + kit::ProgressHUD::kFadeDuration);
    // The wait isn't tied to the ticks of the countdown, so one or two seconds may have gone. The
    // title is therefore read here and the next one is worked out from it: 59s leads to 58s, 58s
    // to 57s.
    const std::string before = screen->verifyCodeButton()->currentTitle();
    EXPECT_THAT(before, ::testing::AnyOf("59s", "58s"));
    // The tap must reach the button for the check after it to mean anything: the countdown, not
    // the overlay, has to be what stops a second request.
    EXPECT_TRUE(kit::testing::tap(*screen->verifyCodeButton())) << "the message still covers the button";
    advance(1);
    EXPECT_EQ(service.count(kTrialLoginCodePath), 1u) << "a tap during the count";
    EXPECT_EQ(screen->verifyCodeButton()->currentTitle(), before == "59s" ? "58s" : "57s");
}

TEST_F(TrialTest, ACodeAnswerWithoutATrueFlagOnlyHidesTheOverlay)
{
    // There is a result but no flag at all, and a missing flag must not count as acceptance: the
    // countdown doesn't start and the button keeps its title.
    service.on("GET", kTrialLoginCodePath, Reply::json({{"result", "x"}}));
    open();
    fill("13800138000", "");
    tapCode();
    waitForAnswers(kTrialLoginCodePath);
    EXPECT_EQ(spinners(), 0u);
    EXPECT_EQ(screen->verifyCodeButton()->currentTitle(), "获取验证码");
    EXPECT_THAT(messages(), Not(Contains(std::string("获取验证码成功"))));
}

// --- Quick login per edition --------------------------------------------------------------------

struct EditionCase {
    const char* name;
    bool kestrum;
    bool standard;
    // What the quick login must send: the organisation of the loaded first page in the Kestrum
    // edition, 0 in the others.
    const char* orgId;
    const char* appCode; // once the client has started
    bool asksFirstPage;
};

void PrintTo(const EditionCase& c, std::ostream* out) { *out << c.name; }

class TrialEditionTest : public TrialTest, public ::testing::WithParamInterface<EditionCase> { };

TEST_P(TrialEditionTest, SignsInAndArchivesTheSession)
{
    const EditionCase& c = GetParam();
    useKestrumEdition(c.kestrum);
    if (c.standard)
        useStandardEdition();
    if (c.kestrum)
        useFirstPage({{"svcCode", "lumokx"}, {"newOrgInfoVo", {{"orgId", 2}, {"orgCode", "K1"}}}});
    open();
    fill("13800138000", "4321");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Output on both streams is captured from before the tap until the client asks for its module
    // configuration, so a line written at any step of the sign-in is in the text searched below.
    signIn();
    ASSERT_TRUE(service.waitForRequests(kTrialLoginModulePath));
    const std::string output = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();

    const Json body = service.last(kQuickPath).json();
    EXPECT_EQ(body["orgId"], c.orgId);
    EXPECT_EQ(body["mobile"], "13800138000");
    EXPECT_EQ(body["checkNum"], "4321");
    // The Kestrum edition keeps the first page it already has; the others load the one for the
    // svcCode in the login answer. appCode follows from that: lumokx in the first case, TRIAL1 in
    // the other two.
    EXPECT_EQ(service.count(kTrialLoginFirstPagePath), c.asksFirstPage ? 1u : 0u);
    if (c.asksFirstPage) {
        EXPECT_EQ(service.last(kTrialLoginFirstPagePath).query, "deviceType=2&svcCode=TRIAL1");
    }
    EXPECT_EQ(LumoConfig::sharedConfig().appCode(), c.appCode);
    ASSERT_TRUE(screen->UserRegistInfo().has_value());
    EXPECT_EQ(screen->UserRegistInfo()->svcCode, "TRIAL1");
    EXPECT_EQ(screen->UserRegistInfo()->orgId, "7");

    const auto archived = LoginResultInfo::archivedLoginResult();
    // The module configuration is refused in this fixture, yet the session is archived: it is
    // saved without waiting for the set-up to succeed.
    ASSERT_NE(archived, nullptr);
    EXPECT_EQ(archived->userId.longLongValue(), 43);
    for (const char* secret : {"4321", "trial-token"})
        EXPECT_EQ(output.find(secret), std::string::npos) << secret << " written to output";
}

INSTANTIATE_TEST_SUITE_P(Editions, TrialEditionTest,
    ::testing::Values(EditionCase{"Kestrum", true, false, "2", "lumokx", false},
        EditionCase{"Standard", false, true, "0", "TRIAL1", true},
        EditionCase{"Enterprise", false, false, "0", "TRIAL1", true}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Failures -----------------------------------------------------------------------------------

struct TrialLoginFailureCase {
    const char* name;
    Json quickAnswer;
    Json firstPageAnswer;
    const char* message; // shown, or nullptr
};

void PrintTo(const TrialLoginFailureCase& c, std::ostream* out) { *out << c.name; }

class TrialFailureTest : public TrialTest, public ::testing::WithParamInterface<TrialLoginFailureCase> { };

TEST_P(TrialFailureTest, LeavesTheSessionAsItWas)
{
    const TrialLoginFailureCase& c = GetParam();
    service.on("POST", kQuickPath, Reply::json(c.quickAnswer));
    service.on("GET", kTrialLoginFirstPagePath, Reply::json(c.firstPageAnswer));
    open();
    fill("13800138000", "4321");
    signIn();
    advance(1);
    EXPECT_EQ(spinners(), 0u);
    EXPECT_EQ(LoginResultInfo::archivedLoginResult(), nullptr);
    EXPECT_TRUE(LoginResultInfo::sharedLoginResult()->userId.isNothing());
    if (c.message) {
        EXPECT_THAT(messages(), Contains(std::string(c.message)));
    }
    EXPECT_EQ(service.count(kTrialLoginModulePath), 0u) << "the client was started";
}

// The first three spoil the answer of the quick login: refused, accepted without a result, and a
// result that is a string. In the last the login is accepted but the first page is refused, which
// has to leave no session either. ResultNotAnObject names no message, so the message check is
// skipped for it.
INSTANTIATE_TEST_SUITE_P(Answers, TrialFailureTest,
    ::testing::Values(TrialLoginFailureCase{"Refused", {{"flag", false}, {"msg", "验证码错误"}}, Json::object(), "验证码错误"},
        TrialLoginFailureCase{"WithoutResult", {{"flag", true}, {"msg", "稍后再试"}}, Json::object(), "稍后再试"},
        TrialLoginFailureCase{"ResultNotAnObject", {{"flag", true}, {"result", "ok"}}, Json::object(), nullptr},
        TrialLoginFailureCase{"TrialOrganisationNotLoaded", kTrialLoginAccepted, {{"flag", false}, {"msg", "机构不存在"}}, "机构不存在"}),
    [](const auto& param) { return std::string(param.param.name); });

struct TrialLoginUserCase {
    const char* name;
    // The user signed in before. The accepted answer brings user 43, so 43 means the same user
    // again and 42 another one.
    long long previous;
    bool emptied;
};

void PrintTo(const TrialLoginUserCase& c, std::ostream* out) { *out << c.name; }

class TrialUserTest : public TrialTest, public ::testing::WithParamInterface<TrialLoginUserCase> { };

TEST_P(TrialUserTest, EmptiesTheCachesOnlyForAnotherUser)
{
    const TrialLoginUserCase& c = GetParam();
    auto session = LoginResultInfo::sharedLoginResult();
    session->userId = foundation::Number(c.previous);
    session->save();
    AppDelegateManager::shareInstance().insertJSONDataWithJson(Json{{"kept", true}}, 0, kTrialLoginCachedCode);
    open();
    fill("13800138000", "4321");
    signIn();
    // The request for the module configuration shows that the client has started; queried earlier,
    // the row might still be there in the case that empties the caches.
    ASSERT_TRUE(service.waitForRequests(kTrialLoginModulePath));
    EXPECT_EQ(LumoCacheDatabase::shareInstance().queryJSONDataWithFunctionCode(kTrialLoginCachedCode).has_value(), !c.emptied);
}

INSTANTIATE_TEST_SUITE_P(Users, TrialUserTest,
    ::testing::Values(TrialLoginUserCase{"SameUser", 43, false}, TrialLoginUserCase{"AnotherUser", 42, true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
