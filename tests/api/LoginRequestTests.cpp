// The sign-in requests: what each operation sends, the organisation pair of the short logins, the
// Kestrum service code, the password change acting on the signed-in user only, and answers and
// refusals passed through.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForLogin.h"

#include <gmock/gmock.h>

namespace apitest {
namespace {

using foundation::Json;
using testsupport::Reply;
using LoginRequestL = LumoSharedRequestForLogin;

// Sets up the shared configuration that the sign-in requests read. The helpers change the one
// LumoConfig of the process, so a value stays in force until something sets it again.
class LoginRequestTest : public RequestTest {
protected:
    // Signed in, with a first page of service code "svc-1" and organisation 9 ("ORG9").
    static void signInWithFirstPage()
    {
        // Has to come first and leave an organisation in place: an earlier row may have removed
        // it, and its code is written through the pointer below.
        signIn();
        auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
        firstPage->serviceCode = "svc-1";
        firstPage->orgConfig->code = "ORG9";
    }

    static void setKestrum(bool kestrum)
    {
        LumoConfig::sharedConfig().localConfig()->localSettingConfig->isKestrum = kestrum;
    }

    // The first page's organisation: this id, or none at all.
    static void setFirstPageOrganisation(const foundation::Number& id)
    {
        auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
        // No id means no organisation object at all, which is a different case from an
        // organisation whose id is empty.
        if (id.isNothing()) {
            firstPage->orgConfig = nullptr;
            return;
        }
        // Needs an existing organisation, so this helper is called after signInWithFirstPage.
        firstPage->orgConfig->id = id;
    }
};

// Runs each row from the same starting configuration, applies the row's own changes, and compares
// method, raw query and JSON body with what arrived.
TEST_F(LoginRequestTest, OperationsSendTheirPathsAndParameters)
{
    struct Case {
        std::string name;
        // Changes to the configuration for this row, made after the common reset and before the
        // request.
        std::function<void()> given;
        std::string path;
        Send send;
        std::string method;
        // Compared as text, so order counts: the parameters are expected sorted by name, whatever
        // the order of the arguments. It is empty for the POST rows.
        std::string query;
        // A JSON null for the GET rows, which send no body. Number and text differ here: orgId 9
        // does not equal "9".
        Json body;
    };
    const auto none = [] {};
    // Registration and the demo login send the service code "0" and not the caller's or the first
    // page's. Only Kestrum makes the demo login send "svc-1" and add orgCode. In the searches,
    // text that is absent leaves out nameLike, while empty text sends it empty.
    const std::vector<Case> cases = {
        {"registration check", none, "register/checkUsername",
            [](auto s, auto f) { LoginRequestL::requestIsRegistPhoneNumberWithParam("svc", "13800000000", 9, s, f); }, "GET",
            "orgId=9&svcCode=svc&username=13800000000", nullptr},
        {"registration ignores its first argument", none, "register/mnc",
            [](auto s, auto f) { LoginRequestL::requestSaveUserVipAndTrialWithParam("svc", "138", "1234", "pw", 9, s, f); },
            "POST", "",
            {{"svcCode", "0"}, {"mobile", "138"}, {"checkNum", "1234"}, {"password", "pw"}, {"orgId", 9}}},
        {"demo login", none, "login/quick/mnc",
            [](auto s, auto f) { LoginRequestL::requestQuickTasteWithOrgId(9, "138", "1234", s, f); }, "POST", "",
            {{"svcCode", "0"}, {"mobile", "138"}, {"checkNum", "1234"}, {"orgId", 9}}},
        {"demo login, Kestrum", [] { setKestrum(true); }, "login/quick/mnc",
            [](auto s, auto f) { LoginRequestL::requestQuickTasteWithOrgId(9, "138", "1234", s, f); }, "POST", "",
            {{"svcCode", "svc-1"}, {"orgCode", "ORG9"}, {"mobile", "138"}, {"checkNum", "1234"}, {"orgId", 9}}},
        {"password login, first-page organisation 1024: orgId as text whatever the application code",
            [] {
                // The short logins take their organisation from the first page. Its id goes out as
                // the text "1024", with an empty orgCode beside it.
                setFirstPageOrganisation(1024);
                // Set to show that it has no effect while the first page has an organisation;
                // orgCode would be "acme" otherwise.
                LumoConfig::sharedConfig().setAppCode("acme");
            },
            "login/mnp", [](auto s, auto f) { LoginRequestL::requestLoginWithMoblie("138", "pw", s, f); }, "POST", "",
            {{"svcCode", "svc-1"}, {"mobile", "138"}, {"password", "pw"}, {"orgId", "1024"}, {"orgCode", ""}}},
        {"password login, no first-page organisation: the application code",
            [] {
                // Without an organisation the pair turns round: orgId is empty and orgCode carries
                // "acme". When the application code is missing as well, as in the next row,
                // orgCode is left out and not sent empty.
                setFirstPageOrganisation({});
                LumoConfig::sharedConfig().setAppCode("acme");
            },
            "login/mnp", [](auto s, auto f) { LoginRequestL::requestLoginWithMoblie("138", "pw", s, f); }, "POST", "",
            {{"svcCode", "svc-1"}, {"mobile", "138"}, {"password", "pw"}, {"orgId", ""}, {"orgCode", "acme"}}},
        {"password login, no organisation and no application code", [] { setFirstPageOrganisation({}); },
            "login/mnp", [](auto s, auto f) { LoginRequestL::requestLoginWithMoblie("138", "pw", s, f); }, "POST", "",
            {{"svcCode", "svc-1"}, {"mobile", "138"}, {"password", "pw"}, {"orgId", ""}}},
        {"password login with its own pair", none, "login/mnp",
            [](auto s, auto f) { LoginRequestL::requestLoginWithMoblie("138", "pw", "C1", 77, s, f); }, "POST", "",
            {{"svcCode", "svc-1"}, {"mobile", "138"}, {"password", "pw"}, {"orgId", 77}, {"orgCode", "C1"}}},
        {"password login, Kestrum", [] { setKestrum(true); }, "login/mnp",
            [](auto s, auto f) { LoginRequestL::loginWithWithMoblie("138", "pw", "C1", 77, s, f); }, "POST", "",
            {{"svcCode", "lumokx"}, {"mobile", "138"}, {"password", "pw"}, {"orgId", 77}, {"orgCode", "C1"}}},
        {"code login, first-page organisation 1024", [] { setFirstPageOrganisation(1024); }, "login/mnc",
            [](auto s, auto f) { LoginRequestL::requestVerifyLoginMoblie("138", "1234", s, f); }, "POST", "",
            {{"svcCode", "svc-1"}, {"mobile", "138"}, {"checkNum", "1234"}, {"orgId", "1024"}, {"orgCode", ""}}},
        {"code login, no first-page organisation",
            [] {
                // The code login picks its pair by the same rule as the password login. They part
                // over Kestrum: the password login replaces the service code with "lumokx", while
                // the code login sends the first page's "svc-1", as the row after this one shows.
                setFirstPageOrganisation({});
                LumoConfig::sharedConfig().setAppCode("acme");
            },
            "login/mnc", [](auto s, auto f) { LoginRequestL::requestVerifyLoginMoblie("138", "1234", s, f); }, "POST", "",
            {{"svcCode", "svc-1"}, {"mobile", "138"}, {"checkNum", "1234"}, {"orgId", ""}, {"orgCode", "acme"}}},
        {"code login with its own pair, Kestrum keeps the service code", [] { setKestrum(true); }, "login/mnc",
            [](auto s, auto f) { LoginRequestL::requestVerifyLoginMoblie("138", "1234", "C1", 77, s, f); }, "POST", "",
            {{"svcCode", "svc-1"}, {"mobile", "138"}, {"checkNum", "1234"}, {"orgId", 77}, {"orgCode", "C1"}}},
        {"verification code check", none, "resPwd/checkCheckNum",
            [](auto s, auto f) { LoginRequestL::testVerifyMoblie("138", "1234", "tok", s, f); }, "POST", "",
            {{"mobile", "138"}, {"checkNum", "1234"}, {"token", "tok"}}},
        {"password reset", none, "resPwd/resetPassword",
            [](auto s, auto f) { LoginRequestL::requestResetPassWordWithToken("tok", "new", s, f); }, "POST", "",
            {{"token", "tok"}, {"newPassword", "new"}}},
        {"verification code for registration", none, "register/askForCheckNum",
            [](auto s, auto f) { LoginRequestL::requestGetCheckNumWithPhoneNumberWithParam("svc", "138", s, f); }, "GET",
            "mobile=138&svcCode=svc", nullptr},
        {"verification code for a reset", none, "resPwd/checkMobileAndGetCheckNum",
            [](auto s, auto f) { LoginRequestL::getCheckNumerWithPhoneNumber("138", s, f); }, "POST", "",
            {{"mobile", "138"}, {"orgId", 9}}},
        {"phone binding", none, "personalCenter/bindMobile",
            [](auto s, auto f) { LoginRequestL::bindNumWithPhoneNumberWithParam("1234", "138", s, f); }, "POST", "",
            {{"checkNum", "1234"}, {"mobile", "138"}}},
        {"every organisation in one page", none, "register/queryAvailableOrgs",
            [](auto s, auto f) { LoginRequestL::requestJoinCompanyWithParam("svc", s, f); }, "GET",
            "page=1&pageSize=10000&svcCode=svc", nullptr},
        {"search without text or province", none, "register/queryAvailableOrgs",
            [](auto s, auto f) { LoginRequestL::requestJoinCompanyWithSvcCode("svc", 1, {}, 2, 20, s, f); }, "GET",
            "orgType=1&page=2&pageSize=20&svcCode=svc", nullptr},
        {"search with an empty text and a province", none, "register/queryAvailableOrgs",
            [](auto s, auto f) { LoginRequestL::requestJoinCompanyWithSvcCode("svc", 1, "", 1, 10, "gd", s, f); }, "GET",
            "nameLike=&orgType=1&page=1&pageSize=10&provinceLike=gd&svcCode=svc", nullptr},
        {"search with a text", none, "register/queryAvailableOrgs",
            [](auto s, auto f) { LoginRequestL::searchEnterpriseWithSvcCode("svc", "2", "acme", 3, 10, {}, s, f); }, "GET",
            "nameLike=acme&orgType=2&page=3&pageSize=10&svcCode=svc", nullptr},
        {"password change acts on the signed-in user, not the id passed in", none, "personalCenter/updateMyInfo",
            [](auto s, auto f) { LoginRequestL::requestRevisePassWordWithUserId(999, "new", s, f); }, "POST", "",
            {{"userId", kUserId}, {"password", "new"}}},
    };
    for (const auto& c : cases) {
        // Adds the row's name to every failure reported inside this pass.
        SCOPED_TRACE(c.name);
        // Repeated for each row, since requests change the configuration too: the Kestrum password
        // login leaves "lumokx" as the first page's service code, and the code login rows after it
        // expect "svc-1".
        signInWithFirstPage();
        setKestrum(false);
        // Clears the "acme" of an earlier row, which would otherwise add an orgCode to the login
        // that expects none.
        LumoConfig::sharedConfig().setAppCode({});
        // Runs after the resets, which would undo its changes if they came later.
        c.given();
        const auto request = sent(c.path, c.send);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.query, c.query);
        EXPECT_EQ(request.json(), c.body);
    }
}

// The Kestrum login does not just send its own service code but stores it in the first page, where
// other requests read it. Sending order therefore matters while Kestrum is on.
TEST_F(LoginRequestTest, TheKestrumPasswordLoginLeavesItsServiceCodeForLaterRequests)
{
    signInWithFirstPage();
    // Set after the sign-in and before the login, which reads the flag when it builds its request.
    setKestrum(true);
    sent("login/mnp", [](auto s, auto f) { LoginRequestL::requestLoginWithMoblie("138", "pw", s, f); });
    EXPECT_EQ(LumoConfig::sharedConfig().firstPageConfig()->serviceCode, "lumokx");

    // The code login reads the first page's code as it is now.
    const auto request = sent("login/mnc", [](auto s, auto f) { LoginRequestL::requestVerifyLoginMoblie("138", "1234", s, f); });
    // The same code login sends "svc-1" in the table above, where no Kestrum password login came
    // before it.
    EXPECT_EQ(request.json()["svcCode"], "lumokx");
}

// There is no signIn here on purpose: the user id comes from the session alone, so the 42 passed
// in cannot take its place and the request is not sent.
TEST_F(LoginRequestTest, APasswordChangeWithoutASessionSendsNothing)
{
    expectSendsNothing([](auto s, auto f) { LoginRequestL::requestRevisePassWordWithUserId(42, "new", s, f); });
}

TEST_F(LoginRequestTest, AnswersAndRefusalsPassThrough)
{
    signInWithFirstPage();
    const Json answer = {{"flag", true}, {"result", {{"accessToken", "t-1"}, {"userId", 42}}}};
    // The reply is passed along as the last argument, so this login is answered with the token and
    // user id above.
    sent("login/mnp", [](auto s, auto f) { LoginRequestL::requestLoginWithMoblie("138", "pw", s, f); }, answer);

    // Registered after the successful login, so that it answers the next request to the same path.
    // The refusal is a readable answer whose flag is false.
    service.on("POST", "login/mnp", Reply::json({{"flag", false}, {"msg", "密码错误"}}));
    Outcome outcome;
    LoginRequestL::requestLoginWithMoblie("138", "bad", outcome.success(), outcome.failure());
    // Waits for the request to end; before that both counts could still be 0.
    finish(outcome);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    // Callers can tell a refusal from a failed connection by this: failure is called, but with an
    // empty error.
    EXPECT_FALSE(outcome.error) << "a refusal carries no error";
}

} // namespace
} // namespace apitest
