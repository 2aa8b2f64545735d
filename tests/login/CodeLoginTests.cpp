// The verification-code login page: its checks, the login/mnc request, the code button and the
// login completion it shares with the password login.
#include "login/LumoVerifyCodeLoginViewController.h"
#include "tests/login/LoginTest.h"

#include "app/local/LumoLocalCacheConfig.h"
#include "app/session/LoginResultInfo.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using ::testing::Contains;
using testsupport::Reply;

constexpr const char* kLoginPath = "login/mnc";
constexpr const char* kCodePath = "resPwd/checkMobileAndGetCheckNum";
constexpr const char* kModulePath = "newSvcconf/moduleConfig";

// The answer of an accepted login. The user id and the access token are looked for again in the
// archived session.
const Json kAccepted = {{"flag", true},
    {"result", {{"userId", 43}, {"svcCode", "S1"}, {"mobile", "13800138000"}, {"accessToken", "access-secret"}}}};

// Opens the page with a first page and accepting login and code routes in place. A test that needs
// another answer replaces the route before it taps.
class CodeLoginTest : public logintest::LoginTest {
protected:
    // The base set-up runs first because the first page and the routes build on it. The module
    // configuration is refused by default: an accepted login still sends that request, which is
    // how a test can tell that the set-up after login has started.
    void SetUp() override
    {
        LoginTest::SetUp();
        useFirstPage({{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}}}});
        service.on("POST", kLoginPath, Reply::json(kAccepted));
        service.on("POST", kCodePath, Reply::json({{"flag", true}}));
        service.on("GET", kModulePath, Reply::json({{"flag", false}, {"msg", "配置读取失败"}}));
    }

    // Edition, school and session belong in place before this call, since the page is created and
    // presented here. The tests below keep to that order.
    void open()
    {
        screen = std::make_shared<LumoVerifyCodeLoginViewController>();
        navigation = present(screen);
    }

    void fill(const std::string& phone, const std::string& code)
    {
        screen->phoneInputField()->setText(phone);
        screen->verificationCodeInputField()->setText(code);
    }

    // A failed ASSERT inside a helper only returns from the helper. The test goes on after it,
    // with the failure already recorded.
    void tapLogin() { ASSERT_TRUE(kit::testing::tap(*screen->mainButton())); }

    static void setSchool(const char* name)
    {
        LumoConfig::sharedConfig().localConfig()->localCacheConfig->setOrgName(name);
    }

    std::shared_ptr<LumoVerifyCodeLoginViewController> screen;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// One filled-in form with the edition and school it is sent under.
struct CheckCase {
    const char* name;
    const char* phone;
    const char* code;
    bool kestrum;
    const char* school;
    const char* message; // nullptr: the request goes out
};

// GoogleTest finds this overload when it prints a parameter. Without it a failure would show the
// raw bytes of the struct instead of the row's name.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CodeCheckTest : public CodeLoginTest, public ::testing::WithParamInterface<CheckCase> { };

// A row with a message must show it and send nothing. A row without one must send exactly one
// login request.
TEST_P(CodeCheckTest, ChecksInOrderAndSendsOnlyWhenAllPass)
{
    const CheckCase& c = GetParam();
    useKestrumEdition(c.kestrum);
    setSchool(c.school);
    open();
    fill(c.phone, c.code);
    tapLogin();
    if (c.message) {
        kit::testing::settle();
        EXPECT_THAT(messages(), Contains(std::string(c.message)));
        EXPECT_EQ(service.count(kLoginPath), 0u);
        return;
    }
    waitForAnswers(kLoginPath);
    EXPECT_EQ(service.count(kLoginPath), 1u);
}

// The 11-character number with a letter shows that length alone isn't enough for a valid phone
// number. KestrumWithoutSchool and Valid hold the same form and an empty school, so the edition
// alone decides whether a school is required.
INSTANTIATE_TEST_SUITE_P(Forms, CodeCheckTest,
    ::testing::Values(CheckCase{"NoPhoneButACode", "", "1234", false, "", "请输入账号"},
        CheckCase{"NoCode", "13800138000", "", false, "", "请输入验证码"},
        CheckCase{"TenDigits", "1380013800", "1234", false, "", "请输入有效的手机号码"},
        CheckCase{"LetterAmongEleven", "1380013800x", "1234", false, "", "请输入有效的手机号码"},
        CheckCase{"KestrumWithoutSchool", "13800138000", "1234", true, "", "请选择学校"},
        CheckCase{"KestrumWithSchool", "13800138000", "1234", true, "一中", nullptr},
        CheckCase{"Valid", "13800138000", "1234", false, "", nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

struct BodyCase {
    const char* name;
    bool organisation;
    bool kestrum;
    Json body;
};

void PrintTo(const BodyCase& c, std::ostream* out) { *out << c.name; }

class CodeBodyTest : public CodeLoginTest, public ::testing::WithParamInterface<BodyCase> { };

// Compares the whole body, so an extra field fails as well as a missing one. The code 000123 would
// lose its zeros if it were turned into a number on the way.
TEST_P(CodeBodyTest, SendsExactlyTheFiveFieldsWithTheCodeAsTyped)
{
    const BodyCase& c = GetParam();
    // Replaces the first page from the set-up, which carries an organisation id, so that the
    // second row really runs without one.
    useFirstPage(c.organisation ? Json{{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}}}} : Json{{"svcCode", "S1"}});
    LumoConfig::sharedConfig().setAppCode("acme");
    useKestrumEdition(c.kestrum);
    setSchool("一中");
    open();
    fill("13800138000", "000123");
    tapLogin();
    waitForAnswers(kLoginPath);
    EXPECT_EQ(service.last(kLoginPath).json(), c.body);
}

// The numeric id 9 is sent as the string "9". The app code is acme in all three rows but goes out
// as orgCode only when there is no id. The Kestrum row has the same body as the first, so neither
// the edition nor the chosen school changes it.
INSTANTIATE_TEST_SUITE_P(Organisations, CodeBodyTest,
    ::testing::Values(
        BodyCase{"WithOrganisationId", true, false,
            {{"svcCode", "S1"}, {"mobile", "13800138000"}, {"checkNum", "000123"}, {"orgId", "9"}, {"orgCode", ""}}},
        BodyCase{"WithoutOrganisationId", false, false,
            {{"svcCode", "S1"}, {"mobile", "13800138000"}, {"checkNum", "000123"}, {"orgId", ""}, {"orgCode", "acme"}}},
        BodyCase{"KestrumKeepsTheServiceCode", true, true,
            {{"svcCode", "S1"}, {"mobile", "13800138000"}, {"checkNum", "000123"}, {"orgId", "9"}, {"orgCode", ""}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Follows an accepted login past its answer: the module request must go out, the overlay must go
// away, and the session must be readable from the archive.
TEST_F(CodeLoginTest, AcceptedLoginArchivesTheSessionAndStartsTheSetUp)
{
    open();
    fill("13800138000", "1234");
    tapLogin();
    waitForAnswers(kLoginPath);
    ASSERT_TRUE(service.waitForRequests(kModulePath));
    // The login answer arrives before the set-up has ended, so the overlay may still show at this
    // point. The wait gives it time to go, and the spinner check at the end reports one that
    // stayed.
    runUntil([] { return spinners() == 0; });
    const auto archived = LoginResultInfo::archivedLoginResult();
    ASSERT_NE(archived, nullptr);
    EXPECT_EQ(archived->userId.longLongValue(), 43);
    EXPECT_EQ(archived->accessToken, "access-secret");
    EXPECT_EQ(spinners(), 0u);
}

struct FailureCase {
    const char* name;
    Json answer;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class CodeFailureTest : public CodeLoginTest, public ::testing::WithParamInterface<FailureCase> { };

// Starts a code countdown first and then fails a login, to show that the failure leaves the page,
// the typed code and the running countdown alone and stores no session.
TEST_P(CodeFailureTest, KeepsPageCodeCountdownAndSessionWithTheOverlayHidden)
{
    const FailureCase& c = GetParam();
    service.on("POST", kLoginPath, Reply::json(c.answer));
    open();
    // The code field stays empty, as asking for a code needs only the phone number.
    fill("13800138000", "");
    ASSERT_TRUE(kit::testing::tap(*screen->verifyCodeButton()));
    waitForAnswers(kCodePath);
    advance(2); // the toast goes
    // The countdown starts at 60, so two seconds later the title reads 60 - 2 = 58.
    ASSERT_EQ(screen->verifyCodeButton()->currentTitle(), "58s");
    fill("13800138000", "1234");
    tapLogin();
    waitForAnswers(kLoginPath);

    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->verificationCodeInputField()->text(), "1234");
    EXPECT_EQ(screen->verifyCodeButton()->currentTitle(), "58s");
    // An unchanged title could also belong to a stopped timer. One more second has to bring it to
    // 57s.
    advance(1);
    EXPECT_EQ(screen->verifyCodeButton()->currentTitle(), "57s");
    EXPECT_TRUE(LoginResultInfo::sharedLoginResult()->accessToken.empty());
    EXPECT_EQ(LoginResultInfo::archivedLoginResult(), nullptr);
    EXPECT_EQ(service.count(kModulePath), 0u);
    EXPECT_THAT(messages(), Contains(std::string(c.message)));
}

// An answer with a true flag but no result counts as a failure too, and its msg is shown like that
// of a refusal.
INSTANTIATE_TEST_SUITE_P(Answers, CodeFailureTest,
    ::testing::Values(FailureCase{"Refused", {{"flag", false}, {"msg", "验证码错误"}}, "验证码错误"},
        FailureCase{"NoResult", {{"flag", true}, {"msg", "验证码已过期"}}, "验证码已过期"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CodeLoginTest, KestrumCodeRequestWithoutASchoolShowsTheTipAndSendsNothing)
{
    useKestrumEdition();
    setSchool("");
    open();
    fill("13800138000", "");
    ASSERT_TRUE(kit::testing::tap(*screen->verifyCodeButton()));
    kit::testing::settle();
    EXPECT_THAT(messages(), Contains(std::string("请选择学校")));
    EXPECT_EQ(service.count(kCodePath), 0u);
    // The button keeps its usual title, so a request that was held back must not start the
    // countdown.
    EXPECT_EQ(screen->verifyCodeButton()->currentTitle(), "获取验证码");
    advance(3.5);
    EXPECT_THAT(messages(), ::testing::Not(Contains(std::string("请选择学校")))) << "the tip goes after 3 s";
}

TEST_F(CodeLoginTest, PageOfASessionWithAMobileShowsThatMobile)
{
    // The session is filled before the page opens, because the page takes its phone number and
    // user id from it. The username differs from the mobile, so showing the wrong one would be
    // noticed.
    auto session = LoginResultInfo::sharedLoginResult();
    session->userId = foundation::Number(42);
    session->mobile = "13900000000";
    session->username = "zhangsan";
    open();
    EXPECT_EQ(screen->phoneInputField()->text(), "13900000000");
    EXPECT_EQ(screen->userId().longLongValue(), 42);
    const double width = 375;
    // Placed from the right edge: 375 - 14.5 - 98 puts the button's left side at 262.5.
    EXPECT_EQ(screen->verifyCodeButton()->frame(), kit::Rect(width - 14.5 - 98, 10, 98, 36));
    EXPECT_EQ(screen->verificationCodeWrapperView()->frame(), kit::Rect(0, 218, width, 56));
}

} // namespace
