// The password login page and the login completion every accepted login ends in.
#include "login/LumoLoginViewController.h"
#include "tests/login/LoginTest.h"

#include "app/local/LumoLocalCacheConfig.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"
#include "shell/LumoTabBarController.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Application.h"
#include "platform/kit/Window.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using foundation::Json;
using ::testing::Contains;
using ::testing::IsEmpty;
using testsupport::Reply;

// The tests script, count and read back requests by these path strings, so an answer registered
// under one spelling and counted under another would make a count of zero pass for nothing.
constexpr const char* kPasswordLoginLoginPath = "login/mnp";
constexpr const char* kPasswordLoginModulePath = "newSvcconf/moduleConfig";
constexpr const char* kCachedCode = "FUN_TEST_CACHE";

// The user id, organisation and department are numbers here, while the password is not part of the
// answer. The two tokens are distinctive texts, so a search through output and files can find
// them. Tests that need another answer change a copy of this constant.
const Json kPasswordLoginAccepted = {{"flag", true},
    {"result",
        {{"userId", 43}, {"svcCode", "S1"}, {"username", "lisi"}, {"mobile", "13800138000"},
            {"authToken", "auth-secret"}, {"accessToken", "access-secret"}, {"orgId", 9}, {"deptId", 3}}}};

class PasswordLoginTest : public logintest::LoginTest {
protected:
    // The defaults here let a login be accepted and then stop at the refused module configuration.
    // A test that scripts the same path again, as the tab bar and user change tests do, gets its
    // own answer instead.
    void SetUp() override
    {
        LoginTest::SetUp();
        useFirstPage({{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}}}});
        service.on("POST", kPasswordLoginLoginPath, Reply::json(kPasswordLoginAccepted));
        // The set-up after login stops at a refused module configuration: the page stays.
        service.on("GET", kPasswordLoginModulePath, Reply::json({{"flag", false}, {"msg", "配置读取失败"}}));
        // The user change cases write a row to the cache database and look it up again, so the
        // database is set up before any test body runs.
        AppDelegateManager::shareInstance().setupDB();
    }

    void TearDown() override
    {
        // The NoNetwork case forces the status on the shared Reachability object, which outlives
        // the test. Going back to the probe keeps that forced status out of the tests that follow.
        net::Reachability::shared().useProbe();
        LoginTest::TearDown();
    }

    // The page is built here and not in SetUp, because the tests first arrange what it may read:
    // the edition, the cached school, the first page or an earlier session. Call it before fill()
    // and tapLogin(), which use the screen it creates.
    void open()
    {
        screen = std::make_shared<LumoLoginViewController>();
        navigation = present(screen);
    }

    void fill(const std::string& account, const std::string& password)
    {
        screen->accountInputField()->setText(account);
        screen->passwordInputField()->setText(password);
    }

    // A fatal assertion in a helper returns from the helper only. After a failed tap the test body
    // still runs on, and its later expectations then fail as well.
    void tapLogin() { ASSERT_TRUE(kit::testing::tap(*screen->LoginView())); }

    // Puts an earlier user both into the shared session and, through save(), into the archive. It
    // sets no access token, which is why the failure tests can take an empty token as proof that
    // nothing of a new answer was taken over.
    static void signedInBefore(long long userId)
    {
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = foundation::Number(userId);
        session->mobile = "13900000000";
        session->username = "zhangsan";
        session->save();
    }

    // Asks only whether a row exists under the code, not what it holds, so it tells an emptied
    // cache from a kept one and nothing more.
    static bool cacheKept()
    {
        return LumoCacheDatabase::shareInstance().queryJSONDataWithFunctionCode(kCachedCode).has_value();
    }

    // Both pointers are null until open() has run.
    std::shared_ptr<LumoLoginViewController> screen;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// --- Checks -------------------------------------------------------------------------------------

struct PasswordLoginCheckCase {
    const char* name;
    const char* account;
    const char* password;
    bool kestrum;
    const char* school; // the cached organisation name
    const char* message; // nullptr: the request goes out
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const PasswordLoginCheckCase& c, std::ostream* out) { *out << c.name; }

class PasswordCheckTest : public PasswordLoginTest, public ::testing::WithParamInterface<PasswordLoginCheckCase> { };

// A case with a message must show it and send nothing. A case without one must send exactly one
// request, which also catches a tap that submits twice.
TEST_P(PasswordCheckTest, ChecksInOrderAndSendsOnlyWhenAllPass)
{
    const PasswordLoginCheckCase& c = GetParam();
    useKestrumEdition(c.kestrum);
    // The name is set before the page is opened, so the page finds it whether it reads the cache
    // when built or at the tap. An empty name stands for no school chosen.
    LumoConfig::sharedConfig().localConfig()->localCacheConfig->setOrgName(c.school);
    open();
    fill(c.account, c.password);
    tapLogin();
    if (c.message) {
        // Settling lets pending work run, so the message can appear and a request that slipped
        // through the check would be counted.
        kit::testing::settle();
        EXPECT_THAT(messages(), Contains(std::string(c.message)));
        EXPECT_EQ(service.count(kPasswordLoginLoginPath), 0u);
        return;
    }
    waitForAnswers(kPasswordLoginLoginPath);
    EXPECT_EQ(service.count(kPasswordLoginLoginPath), 1u);
}

// NothingBeforeNoSchool lacks account, password and school at once and still expects the account
// message, which fixes the order of the checks. KestrumWithoutSchool differs from
// KestrumWithSchool only in the cached name. AnyAccount, with its inner space and its padded
// password, shows that the page applies no format rule to either text.
INSTANTIATE_TEST_SUITE_P(Forms, PasswordCheckTest,
    ::testing::Values(PasswordLoginCheckCase{"NoAccount", "", "pw", false, "", "请输入账号密码"},
        PasswordLoginCheckCase{"NoPassword", "lisi", "", false, "", "请输入账号密码"},
        PasswordLoginCheckCase{"NothingBeforeNoSchool", "", "", true, "", "请输入账号密码"},
        PasswordLoginCheckCase{"KestrumWithoutSchool", "lisi", "pw", true, "", "请选择学校"},
        PasswordLoginCheckCase{"KestrumWithSchool", "lisi", "pw", true, "一中", nullptr},
        PasswordLoginCheckCase{"AnyAccount", "li si@x", " pw ", false, "", nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Request bodies -----------------------------------------------------------------------------

struct PasswordLoginBodyCase {
    const char* name;
    bool organisation; // the first page has an organisation id
    bool kestrum;
    Json body;
};

void PrintTo(const PasswordLoginBodyCase& c, std::ostream* out) { *out << c.name; }

class PasswordBodyTest : public PasswordLoginTest, public ::testing::WithParamInterface<PasswordLoginBodyCase> { };

// The whole JSON object is compared, so an extra field fails the test just as a missing or altered
// one does.
TEST_P(PasswordBodyTest, SendsExactlyTheFiveFields)
{
    const PasswordLoginBodyCase& c = GetParam();
    // Replaces the first page from SetUp, which has an organisation id in it. It has to happen
    // before the login request is built.
    useFirstPage(c.organisation ? Json{{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}}}} : Json{{"svcCode", "S1"}});
    // The app code is set in every case. The empty orgCode expected with an organisation id
    // therefore shows that the code is held back, not that there was none to send.
    LumoConfig::sharedConfig().setAppCode("acme");
    useKestrumEdition(c.kestrum);
    LumoConfig::sharedConfig().localConfig()->localCacheConfig->setOrgName("一中");
    open();
    // The leading zeros would be lost if the password were turned into a number, and the inner
    // space if blanks were stripped.
    fill("13800138000", "0012 pw");
    tapLogin();
    waitForAnswers(kPasswordLoginLoginPath);
    EXPECT_EQ(service.last(kPasswordLoginLoginPath).json(), c.body);
}

// The organisation id is the number 9 in the first page but the text "9" in the body. With an id,
// orgCode stays empty; without one, orgId is empty and orgCode carries "acme". The Kestrum case
// sends its own svcCode, "lumokx", although the first page says "S1".
INSTANTIATE_TEST_SUITE_P(Organisations, PasswordBodyTest,
    ::testing::Values(
        PasswordLoginBodyCase{"WithOrganisationId", true, false,
            {{"svcCode", "S1"}, {"mobile", "13800138000"}, {"password", "0012 pw"}, {"orgId", "9"}, {"orgCode", ""}}},
        PasswordLoginBodyCase{"WithoutOrganisationId", false, false,
            {{"svcCode", "S1"}, {"mobile", "13800138000"}, {"password", "0012 pw"}, {"orgId", ""},
                {"orgCode", "acme"}}},
        PasswordLoginBodyCase{"Kestrum", true, true,
            {{"svcCode", "lumokx"}, {"mobile", "13800138000"}, {"password", "0012 pw"}, {"orgId", "9"},
                {"orgCode", ""}}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Completion ---------------------------------------------------------------------------------

TEST_F(PasswordLoginTest, AcceptedLoginFillsAndArchivesTheSessionWithoutWritingSecrets)
{
    open();
    fill("lisi", "pw-secret");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Capturing starts right before the tap, so the output searched below covers the request, the
    // answer and the completion.
    tapLogin();
    waitForAnswers(kPasswordLoginLoginPath);
    // The module configuration is asked for once the login has been accepted, so this request
    // marks that the set-up has begun. The wait for the spinners then covers the handling of its
    // refusal.
    ASSERT_TRUE(service.waitForRequests(kPasswordLoginModulePath));
    runUntil([] { return spinners() == 0; });
    // Reading the captured text also ends the capture, so failure messages of the checks below
    // reach the console again.
    const std::string output = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();

    const auto session = LoginResultInfo::sharedLoginResult();
    EXPECT_EQ(session->userId.longLongValue(), 43);
    EXPECT_EQ(session->accessToken, "access-secret");
    EXPECT_EQ(session->departmentId.longLongValue(), 3);

    // What a new process would restore.
    const auto archived = LoginResultInfo::archivedLoginResult();
    // Fatal, because the lines below dereference the pointer.
    ASSERT_NE(archived, nullptr);
    EXPECT_EQ(archived->userId.longLongValue(), 43);
    EXPECT_EQ(archived->username, "lisi");
    EXPECT_EQ(archived->accessToken, "access-secret");

    // The archive has just given the access token back, so it is kept somewhere. The loop checks
    // that neither the password nor a token appears as plain bytes in the captured output or in a
    // file below the preferences folder.
    for (const char* secret : {"pw-secret", "access-secret", "auth-secret"}) {
        EXPECT_EQ(output.find(secret), std::string::npos) << secret << " written to output";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(foundation::AppFolders::preferences())) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            EXPECT_EQ(bytes.str().find(secret), std::string::npos) << secret << " stored in clear";
        }
    }
    // The set-up's refused module configuration leaves the page, overlay hidden.
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(spinners(), 0u);
}

// Here the module configuration is accepted, so the set-up runs past the point where the other
// tests stop, until the tab bar controller is the root of the key window.
TEST_F(PasswordLoginTest, AcceptedLoginHandsTheWindowToTheTabBar)
{
    service.on("GET", kPasswordLoginModulePath,
        Reply::json({{"flag", true},
            {"result", Json::array({{{"moduleCode", "MODEL_CONFIG_STUDY"}, {"moduleName", "学习"}}})}}));
    service.on("GET", "version/queryVersion", Reply::json({{"hasNewVersion", false}}));
    service.on("POST", "heartBeat/ios/DailyCheckIn/V1", Reply::json({{"flag", true}}));
    open();
    fill("lisi", "pw");
    tapLogin();
    // The condition is polled and must hold at each moment of the change. There may be no key
    // window yet, and the cast of an empty root pointer simply gives null, which counts as not
    // there.
    EXPECT_TRUE(runUntil(
        [] {
            const auto window = kit::Application::shared().keyWindow();
            return window && dynamic_cast<LumoTabBarController*>(window->rootViewController().get());
        },
        10));
    kit::testing::settle();
    EXPECT_EQ(spinners(), 0u);
}

struct UserCase {
    const char* name;
    long long previous; // 0: nobody signed in on the device before
    // 0 makes the test remove userId from the answer altogether, rather than send a zero.
    long long next;
    bool emptied;
};

void PrintTo(const UserCase& c, std::ostream* out) { *out << c.name; }

class UserChangeTest : public PasswordLoginTest, public ::testing::WithParamInterface<UserCase> { };

// Signs a first user in, plants a cached row, logs in with the answer of the case and then looks
// whether the row survived.
TEST_P(UserChangeTest, EmptiesTheCachesOnlyWhenAnotherUserSignsIn)
{
    const UserCase& c = GetParam();
    if (c.previous)
        signedInBefore(c.previous);
    AppDelegateManager::shareInstance().insertJSONDataWithJson(Json{{"kept", true}}, 0, kCachedCode);
    // Without this check, a row that was never written would let the cases that expect an emptied
    // cache pass.
    ASSERT_TRUE(cacheKept());
    // A copy, since the accepted answer is a constant shared by the other tests.
    Json answer = kPasswordLoginAccepted;
    if (c.next)
        answer["result"]["userId"] = c.next;
    else
        answer["result"].erase("userId");
    service.on("POST", kPasswordLoginLoginPath, Reply::json(answer));

    open();
    fill("lisi", "pw");
    tapLogin();
    waitForAnswers(kPasswordLoginLoginPath);
    // Waiting for the first request of the set-up gives the completion time to decide about the
    // caches before they are looked at.
    ASSERT_TRUE(service.waitForRequests(kPasswordLoginModulePath));
    EXPECT_EQ(cacheKept(), !c.emptied);
}

// With nobody signed in before, user 43 does not count as a change and the row stays. Going from
// 42 to 43 empties the caches, and so does an answer without a user id after 42, because it cannot
// be matched to the earlier user.
INSTANTIATE_TEST_SUITE_P(Users, UserChangeTest,
    ::testing::Values(UserCase{"FirstOnTheDevice", 0, 43, false}, UserCase{"SameUserAgain", 43, 43, false},
        UserCase{"AnotherUser", 42, 43, true}, UserCase{"AnswerWithoutUserId", 42, 0, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The earlier session has both a mobile number and the name zhangsan. The account field must show
// the name, not the number.
TEST_F(PasswordLoginTest, PageOfASessionWithAMobileShowsTheUserName)
{
    signedInBefore(42);
    open();
    EXPECT_EQ(screen->accountInputField()->text(), "zhangsan");
    EXPECT_EQ(screen->userId().longLongValue(), 42);
}

// --- Failures and answers that cannot sign in ---------------------------------------------------

struct PasswordLoginFailureCase {
    const char* name;
    // Changes the service after SetUp has scripted the accepted answer, so a script that does
    // nothing leaves that answer in place.
    std::function<void(testsupport::FakeService&)> script;
    const char* message; // "" when none is expected
};

void PrintTo(const PasswordLoginFailureCase& c, std::ostream* out) { *out << c.name; }

class PasswordFailureTest : public PasswordLoginTest, public ::testing::WithParamInterface<PasswordLoginFailureCase> { };

// Each case starts with user 42 signed in and archived. Whatever goes wrong, the page, both typed
// texts, the session and the archive must be as they were, and no set-up request may follow.
TEST_P(PasswordFailureTest, KeepsThePageTheTextsAndTheSessionWithTheOverlayHidden)
{
    const PasswordLoginFailureCase& c = GetParam();
    signedInBefore(42);
    // Taken before the login, so the archive can be compared with its earlier state afterwards.
    const auto archivedBefore = LoginResultInfo::archivedLoginResult();
    c.script(service);
    // These two cases are recognised by name. Renaming them in the table without changing the
    // comparison would silently drop their conditions, a timeout of 0.5 against an answer delayed
    // by 3, and an unreachable network.
    if (std::string(c.name) == "TimeOut")
        core().setTimeoutInterval(0.5);
    if (std::string(c.name) == "NoNetwork")
        net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    open();
    fill("lisi", "pw");
    tapLogin();
    EXPECT_TRUE(runUntil([] { return spinners() == 0; }, 10)) << "the overlay stays";
    kit::testing::settle();

    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->accountInputField()->text(), "lisi");
    EXPECT_EQ(screen->passwordInputField()->text(), "pw");
    const auto session = LoginResultInfo::sharedLoginResult();
    EXPECT_EQ(session->userId.longLongValue(), 42);
    // The earlier session had no token, and the answer that comes too late in the TimeOut case
    // carries one. A token here would mean that a rejected answer was partly taken over.
    EXPECT_TRUE(session->accessToken.empty());
    const auto archived = LoginResultInfo::archivedLoginResult();
    ASSERT_NE(archived, nullptr);
    EXPECT_EQ(archived->username, archivedBefore->username);
    EXPECT_EQ(service.count(kPasswordLoginModulePath), 0u) << "no set-up after a login that did not complete";
    if (*c.message) {
        EXPECT_THAT(messages(), Contains(std::string(c.message)));
    }
}

// A true flag alone does not complete a login: a missing or null result fails too, and so does a
// result that is text instead of an object. Where such an answer has a msg, that text must be
// shown. NoNetwork keeps the accepted answer scripted, so only the network status can stop it.
INSTANTIATE_TEST_SUITE_P(Answers, PasswordFailureTest,
    ::testing::Values(PasswordLoginFailureCase{"Refused",
                          [](auto& s) {
                              s.on("POST", kPasswordLoginLoginPath, Reply::json({{"flag", false}, {"msg", "密码错误"}}));
                          },
                          "密码错误"},
        PasswordLoginFailureCase{
            "TimeOut", [](auto& s) { s.on("POST", kPasswordLoginLoginPath, Reply::json(kPasswordLoginAccepted).after(3)); }, "网络请求超时"},
        PasswordLoginFailureCase{"NoNetwork", [](auto&) {}, "请检查网络，稍候再试！"},
        PasswordLoginFailureCase{"NoResult",
            [](auto& s) {
                s.on("POST", kPasswordLoginLoginPath, Reply::json({{"flag", true}}));
            },
            ""},
        PasswordLoginFailureCase{"NullResultWithMessage",
            [](auto& s) {
                s.on("POST", kPasswordLoginLoginPath, Reply::json({{"flag", true}, {"result", nullptr}, {"msg", "账号已停用"}}));
            },
            "账号已停用"},
        PasswordLoginFailureCase{"TextResult",
            [](auto& s) {
                s.on("POST", kPasswordLoginLoginPath, Reply::json({{"result", "ok"}, {"msg", "请稍后再试"}}));
            },
            "请稍后再试"}),
    [](const auto& param) { return std::string(param.param.name); });

// Calls the completion directly with an empty optional, without any request. The overlay must
// still be hidden, and advancing by the fade duration lets it finish before isShowing() is read.
// Nobody signed in earlier in this test, so the archive must stay absent.
TEST_F(PasswordLoginTest, FailedCopyOfTheAnswerCompletesNothing)
{
    open();
    auto hud = kit::ProgressHUD::showAddedTo(*navigation->view(), false);
    screen->loginWithHUD(hud, std::nullopt);
    kit::testing::settle();
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_TRUE(LoginResultInfo::sharedLoginResult()->accessToken.empty());
    EXPECT_EQ(LoginResultInfo::archivedLoginResult(), nullptr);
}

} // namespace
