// The bound mobile form: titles, checks of both buttons, the code request with its overlay and
// countdown, the binding reaching the settings page and the profile, and failed requests.
#include "tests/ui/FocusRounds.h"
#include "tests/personal/SettingsTest.h"

#include "personal/settings/LumoFillFormViewController.h"

#include "platform/foundation/values/JsonReader.h"

namespace settingstest {
namespace {

using testsupport::Reply;

// The tests open the form by tapping the bind row of the settings page, type into its two fields
// and tap its buttons against a fake service. The code button leads to a GET and a countdown, the
// other button to a POST followed by a profile request. Time is moved by hand with advance(), so
// the sixty second count and the toasts pass without real waiting. The fixture shares ownership of
// the form, which lets a test read it after it has left the navigation stack.
constexpr const char* kCodePath = "register/askForCheckNum";
constexpr const char* kBindPath = "personalCenter/bindMobile";
constexpr const char* kProfilePath = "personalCenter/myInfo";

class BindFormTest : public SettingsTest {
protected:
    // The form opened from the settings page's bind row.
    LumoFillFormViewController& openForm()
    {
        showSettings();
        EXPECT_TRUE(tapRow("绑定手机"));
        auto* form = dynamic_cast<LumoFillFormViewController*>(top());
        EXPECT_TRUE(form);
        // Shared ownership is taken here because a successful binding pops the form, and the
        // binding test still reads its number field afterwards.
        form_ = std::static_pointer_cast<LumoFillFormViewController>(form->shared_from_this());
        return *form_;
    }

    void TearDown() override
    {
        // The countdown holds the form; let it run out.
        if (form_ && form_->countDownTimer())
            advance(61);
        // The 61 seconds above are one more than the full count of 60, so a count started just
        // before the end of a test is over when this reference goes.
        form_.reset();
        SettingsTest::TearDown();
    }

    // The button's title is the visible state of the countdown: "获取验证码" at rest, "已发送(n)" while
    // counting and "重新获取" after the first count.
    std::string codeTitle() const { return form_->verifyCodeButton()->currentTitle(); }

    std::shared_ptr<LumoFillFormViewController> form_;
};

TEST_F(BindFormTest, TheTitleAndHintFollowTheHandedNumber)
{
    struct Case {
        const char* number;
        const char* title;
        bool hintShown;
    };
    // "去绑定" is what is handed over when no number is bound, so it selects the binding title and
    // the hint. An actual number selects the changing title and hides the hint.
    for (const Case c : {Case{"去绑定", "绑定手机号", true}, Case{"13812345678", "更换手机号", false}}) {
        SCOPED_TRACE(c.number);
        auto form = std::make_shared<LumoFillFormViewController>();
        form->setBandAccountNumber(c.number);
        present(form);
        EXPECT_EQ(form->title(), c.title);
        EXPECT_EQ(form->hintLabel()->isHidden(), !c.hintShown);
        EXPECT_TRUE(form->isBandAccount());
        // Below the hint, shown or not.
        EXPECT_DOUBLE_EQ(form->loginButton()->frame().y(), form->hintLabel()->frame().maxY() + 30);
        // The button's right edge lies at 375 - 14.5 = 360.5.
        EXPECT_DOUBLE_EQ(form->verifyCodeButton()->frame().maxX(), 375 - 14.5);
    }
}

TEST_F(BindFormTest, TheNumberAndTheCodeTakeTheFocusAgainAfterEveryWayOfLeavingThem)
{
    auto& form = openForm();
    auto* number = form.phoneNumberInputField()->textField().get();
    auto* code = form.verificationCodeInputField()->textField().get();
    auto& page = *form.view();
    uitest::expectFocusEveryTime({{"the number", number, number}, {"the code", code, code}},
        {{"the return key", [] { ASSERT_TRUE(kit::testing::pressReturn()); }},
            {"a tap beside the fields", [&] {
                 // Half the width and 40 above the bottom edge is a point clear of both fields.
                 ASSERT_TRUE(kit::testing::tap(page, {page.bounds().width() / 2, page.bounds().height() - 40}));
             }}});
}

TEST_F(BindFormTest, EachButtonChecksItsFieldsBeforeSending)
{
    struct Case {
        const char* name;
        bool codeButton;
        const char* mobile;
        const char* code;
        const char* toast; // "" when the request goes out
    };
    // The two buttons check differently. The code button wants eleven digits: "138 1234567" and
    // "+3812345678" both have eleven characters, so it is the space and the sign that fail them.
    // "12012345678" passes there, yet the other button refuses it as no mobile number. The empty
    // field also has its own wording for each button.
    const Case cases[] = {
        {"code: empty", true, "", "", "请输入手机号码"},
        {"code: 10 digits", true, "1381234567", "", "请输入有效的手机号码"},
        {"code: 12 digits", true, "138123456789", "", "请输入有效的手机号码"},
        {"code: a space", true, "138 1234567", "", "请输入有效的手机号码"},
        {"code: a sign", true, "+3812345678", "", "请输入有效的手机号码"},
        {"code: 11 digits of no mobile", true, "12012345678", "", ""},
        {"done: empty", false, "", "1234", "请输入手机号"},
        {"done: 11 digits of no mobile", false, "12012345678", "1234", "请输入有效的手机号码"},
        {"done: empty code", false, "13812345678", "", "请输入验证码"},
        {"done: valid", false, "13812345678", "1234", ""},
    };
    // Both services refuse, so a request that goes out starts no countdown and does not close the
    // form. One form can therefore serve all the cases in turn.
    service.on("GET", kCodePath, Reply::json({{"flag", false}, {"msg", "稍后再试"}}));
    service.on("POST", kBindPath, Reply::json({{"flag", false}, {"msg", "验证码错误"}}));
    auto& form = openForm();
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.phoneNumberInputField()->setText(c.mobile);
        form.verificationCodeInputField()->setText(c.code);
        ASSERT_TRUE(kit::testing::tap(c.codeButton ? *form.verifyCodeButton() : *form.loginButton()));
        const char* path = c.codeButton ? kCodePath : kBindPath;
        if (*c.toast) {
            EXPECT_EQ(messages(), std::vector<std::string>{c.toast});
        } else {
            ++sent;
            // One answer is enough to wait for, because each path has a single case that sends.
            waitForAnswers(path, 1);
        }
        // Both paths are added up, so a request sent by the wrong button or by a refused case
        // breaks the count. After the last case the total is 2.
        EXPECT_EQ(service.requests(kCodePath).size() + service.requests(kBindPath).size(), sent);
        EXPECT_EQ(form.phoneNumberInputField()->text(), c.mobile);
        // The toast has to be gone before the next case, which expects its own message and no
        // other.
        advance(5);
        kit::testing::settle();
    }
}

TEST_F(BindFormTest, EveryCodeAnswerEndsTheOverlayAndAnAcceptedOneStartsTheCount)
{
    auto& form = openForm();
    form.phoneNumberInputField()->setText("13812345678");
    // An answer that is no refusal but carries no true flag: no count, and the overlay goes.
    service.on("GET", kCodePath, Reply::json({{"msg", ""}}));
    ASSERT_TRUE(kit::testing::tap(*form.verifyCodeButton()));
    waitForAnswers(kCodePath, 1);
    EXPECT_EQ(spinners(), 0u);
    EXPECT_EQ(codeTitle(), "获取验证码");
    // index() counts the accepted code requests, so an answer without a true flag leaves it at 0.
    EXPECT_EQ(form.index(), 0);

    service.on("GET", kCodePath, Reply::json({{"flag", true}, {"msg", ""}}));
    for (int request = 1; request <= 2; ++request) {
        SCOPED_TRACE(request);
        ASSERT_TRUE(kit::testing::tap(*form.verifyCodeButton()));
        // The answer without a flag was the first on this path, so round one waits for 2 answers
        // and round two for 3.
        waitForAnswers(kCodePath, 1 + static_cast<std::size_t>(request));
        const auto sent = service.requests(kCodePath).back();
        EXPECT_EQ(sent.param("svcCode"), "0");
        EXPECT_EQ(sent.param("mobile"), "13812345678");
        EXPECT_EQ(form.index(), request);
        EXPECT_EQ(codeTitle(), "已发送(60)");
        EXPECT_FALSE(form.verifyCodeButton()->isUserInteractionEnabled());
        // The count starts at 60, so 59 seconds leave 1 on the button, and one more second ends
        // it, frees the button and drops the timer.
        advance(59);
        EXPECT_EQ(codeTitle(), "已发送(1)");
        advance(1);
        // The title after a count depends on the round: the first ends with the wording for
        // sending again, the second returns to the initial one.
        EXPECT_EQ(codeTitle(), request == 1 ? "重新获取" : "获取验证码");
        EXPECT_TRUE(form.verifyCodeButton()->isUserInteractionEnabled());
        EXPECT_FALSE(form.countDownTimer());
        advance(3);
    }
}

TEST_F(BindFormTest, ABindingTellsTheSettingsPageReturnsAndRefreshesTheProfile)
{
    // The toast text comes from the result field here, as msg is empty.
    service.on("POST", kBindPath, Reply::json({{"flag", true}, {"msg", ""}, {"result", "绑定成功"}}));
    // The half second delay opens a gap in which the settings page already shows the number while
    // the personal record has none.
    service.on("GET", kProfilePath,
        Reply::json({{"flag", true}, {"result", {{"userId", 7}, {"nickName", "小林"}, {"mobile", "13812345678"}}}}).after(0.5));
    auto& form = openForm();
    form.phoneNumberInputField()->setText("13812345678");
    form.verificationCodeInputField()->setText("2468");
    ASSERT_TRUE(kit::testing::tap(*form.loginButton()));
    ASSERT_TRUE(service.waitForRequests(kBindPath, 1, 10));
    ASSERT_TRUE(runUntil([&] { return top() == settings_.get(); }, 10));
    // At once, before the profile answers.
    EXPECT_EQ(settings_->numText()->text(), "13812345678");
    // The record is still empty, so the number on the settings page was handed over by the form
    // and not read from the profile.
    EXPECT_TRUE(PersonalInfo::sharedPersonal()->mobile.str().empty());
    const auto body = service.requests(kBindPath).back().json();
    // The whole body is compared, so a further key would fail the test as well as a missing one.
    EXPECT_EQ(body, (foundation::Json{{"checkNum", "2468"}, {"mobile", "13812345678"}}));

    ASSERT_TRUE(runUntil([] { return PersonalInfo::sharedPersonal()->mobile.str() == "13812345678"; }, 10));
    EXPECT_EQ(form.phoneNumberInputField()->text(), "13812345678");
    EXPECT_EQ(PersonalInfo::sharedPersonal()->nickname.str(), "小林");
    EXPECT_TRUE(runUntil([] { return spinners() == 0; }, 10));
    // The list is exact: the profile refresh that follows the binding adds no message of its own.
    EXPECT_EQ(messages(), std::vector<std::string>{"绑定成功"});
}

class BindFailureTest : public BindFormTest, public ::testing::WithParamInterface<personaltest::FailureCase> {};

TEST_P(BindFailureTest, AFailedRequestLeavesTheFormUsableWithOnlyTheNetworkMessage)
{
    const auto& c = GetParam();
    auto& form = openForm();
    struct Step {
        const char* method;
        const char* path;
        bool codeButton;
        const char* message;
    };
    // Each step breaks its own request just before tapping, first the code request and then the
    // binding. The expected text differs by method, so every failure case brings one message for
    // GET and one for POST.
    for (const Step step : {Step{"GET", kCodePath, true, c.getMessage}, Step{"POST", kBindPath, false, c.postMessage}}) {
        SCOPED_TRACE(step.path);
        breakRequests(c, step.method, step.path);
        form.phoneNumberInputField()->setText("13812345678");
        form.verificationCodeInputField()->setText("2468");
        ASSERT_TRUE(kit::testing::tap(step.codeButton ? *form.verifyCodeButton() : *form.loginButton()));
        waitForFailure(step.message, step.path);
        // An empty message marks a failure that must pass without a toast.
        if (*step.message)
            EXPECT_EQ(messages(), std::vector<std::string>{step.message});
        else
            EXPECT_TRUE(messages().empty());
        EXPECT_EQ(top(), &form);
        // The resting title and the enabled button show that a failed request has started no
        // countdown.
        EXPECT_EQ(codeTitle(), "获取验证码");
        EXPECT_TRUE(form.verifyCodeButton()->isUserInteractionEnabled());
        advance(5);
        kit::testing::settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, BindFailureTest, ::testing::ValuesIn(personaltest::kFailureCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace settingstest
