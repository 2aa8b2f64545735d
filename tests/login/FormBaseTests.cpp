// The form base of the sign-in screens: the code request and its countdown, the page shift on
// small screens, the input rows and the main button.
#include "foundations/login/LumoBaseLoginRegisterController.h"
#include "foundations/login/LumoInputField.h"

#include "app/common/LumoCommonMethod.h"
#include "tests/login/LoginTest.h"

#include "platform/kit/Screen.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using ::testing::Contains;
using ::testing::Not;
using testsupport::Reply;

// Runs the form base against canned service replies and a clock that the tests move by hand.
// FormBaseTest puts a CodeForm on a navigation stack; a tap on its button goes through the base's
// code request to the stubbed path below, and the answer starts the count that later advance()
// calls run down. The page shift cases use the same form on other screen sizes. Rows, main button
// and hints need no request, so those tests build the part directly and read its frames, texts and
// colours. First page data and edition are set before a part is built, since both decide how it
// looks.
constexpr const char* kFormBaseCodePath = "resPwd/checkMobileAndGetCheckNum";

// A form with the code button and one mobile row, as the screens that ask for codes have.
class CodeForm : public LumoBaseLoginRegisterController {
public:
    // Needs a form already owned by a shared_ptr: shared_from_this() throws otherwise, and the
    // weak pointer would be empty. Building the views here rather than in a constructor meets
    // that.
    void viewDidLoad() override
    {
        LumoBaseLoginRegisterController::viewDidLoad();
        std::weak_ptr<kit::ViewController> weak = weak_from_this();
        // The closure holds the form weakly. The form owns the button and the button its closure,
        // so a strong capture would make a cycle and the form would never be freed, which
        // TheRunningCountKeepsTheScreenAliveUntilItEnds would report. The mobile is read at the
        // tap, so it may be created after the button.
        button = verificationCodeButtonWithFrame({200, 200, 98, 36}, [weak] {
            if (auto self = std::dynamic_pointer_cast<CodeForm>(weak.lock()))
                self->requestVerificationCodeToPhoneNumber(self->mobile->text());
        });
        view()->addSubview(button);
        mobile = LumoInputField::initWithStyle(LumoInputField::Mobile, {0, 100, 375, 56});
        // The row takes a text field delegate, so the form is cast to that interface; it shares
        // ownership with the form's existing pointers.
        mobile->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
        view()->addSubview(mobile);
    }
    // Both views are null until viewDidLoad() has run, so tests touch them only after the form has
    // been presented.
    std::shared_ptr<kit::Button> button;
    std::shared_ptr<LumoInputField> mobile;
};

// Keeps the form and its navigation stack alive for the length of a test; a test that wants the
// screen freed has to drop both holds itself.
class FormBaseTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // The orgId of 9 comes back in the body of the code request, where CodeRequestTest looks
        // for it.
        useFirstPage({{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}}}});
        // The default answer accepts the request. A test that wants a refusal registers another
        // reply for the same path and counts on the later one being used.
        service.on("POST", kFormBaseCodePath, Reply::json({{"flag", true}, {"result", {{"token", "t"}}}}));
        form = std::make_shared<CodeForm>();
        navigation = present(form);
    }

    // Sets the text first because the button's closure reads it at the tap. A failed ASSERT leaves
    // only this helper, not the calling test, so callers still check the outcome themselves.
    void tapCodeButton(const std::string& mobile)
    {
        form->mobile->setText(mobile);
        ASSERT_TRUE(kit::testing::tap(*form->button));
    }

    std::shared_ptr<CodeForm> form;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// --- Code request ---------------------------------------------------------------------------

struct CodeCase {
    const char* name;
    const char* mobile;
    bool accepted; // the service's flag
    const char* message;
    // Serves as the expected request count and, when not zero, as the sign that there is an answer
    // to wait for.
    std::size_t sent;
    // Whether the button should be counting afterwards, which fixes both its title and whether it
    // takes taps.
    bool counting;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name in
// failures instead of the raw bytes of the struct. The other case structs do the same.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }

class CodeRequestTest : public FormBaseTest, public ::testing::WithParamInterface<CodeCase> { };

TEST_P(CodeRequestTest, ChecksTheMobileBeforeAskingAndCountsOnlyAfterAnAcceptedAnswer)
{
    const CodeCase& c = GetParam();
    if (!c.accepted)
        service.on("POST", kFormBaseCodePath, Reply::json({{"flag", false}, {"msg", "手机号未注册"}}));

    tapCodeButton(c.mobile);
    // A mobile turned down by the form sends nothing, so there is no answer to wait for; settling
    // gives a wrongly sent request the chance to show up in the count below.
    if (c.sent)
        waitForAnswers(kFormBaseCodePath);
    else
        kit::testing::settle();

    EXPECT_EQ(service.count(kFormBaseCodePath), c.sent);
    EXPECT_THAT(messages(), Contains(std::string(c.message)));
    EXPECT_EQ(spinners(), 0u);
    // The clock has not been advanced since the answer, so an accepted request still shows the
    // full 60 seconds.
    EXPECT_EQ(form->button->currentTitle(), c.counting ? "60s" : "获取验证码");
    EXPECT_EQ(form->button->isUserInteractionEnabled(), !c.counting);
    if (c.sent) {
        const Json body = service.last(kFormBaseCodePath).json();
        // Compares the whole body, so an additional field fails the test as much as a missing one.
        EXPECT_EQ(body, Json({{"mobile", c.mobile}, {"orgId", 9}}));
    }
}

// The three mobiles that are not sent take different ways out: empty has its own message, ten
// digits are too short, and 1380013a000 has the right length of eleven but holds a letter. The
// last two rows share one valid mobile and differ only in the service's answer.
INSTANTIATE_TEST_SUITE_P(Mobiles, CodeRequestTest,
    ::testing::Values(CodeCase{"Empty", "", true, "请输入手机号码", 0, false},
        CodeCase{"TenDigits", "1380013800", true, "请输入有效的手机号码", 0, false},
        CodeCase{"LetterAmongEleven", "1380013a000", true, "请输入有效的手机号码", 0, false},
        CodeCase{"ElevenDigits", "13800138000", true, "获取验证码成功", 1, true},
        CodeCase{"Refused", "13800138000", false, "手机号未注册", 1, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FormBaseTest, CountdownTicksOnTheClockIgnoresTapsAndRunsOnWhileTheScreenIsAway)
{
    tapCodeButton("13800138000");
    waitForAnswers(kFormBaseCodePath);
    ASSERT_EQ(form->button->currentTitle(), "60s");

    advance(1);
    EXPECT_EQ(form->button->currentTitle(), "59s");
    // The toast's time runs on the same clock, so it costs the count one second, from 59 to 58.
    advance(LumoCommonMethod::kToastDuration); // the toast goes
    EXPECT_EQ(form->button->currentTitle(), "58s");
    form->mobile->setText("13800138000");
    // The result of this tap is not asserted; the request count of 1 below is what proves that it
    // did nothing.
    kit::testing::tap(*form->button);
    kit::testing::settle();
    EXPECT_EQ(service.count(kFormBaseCodePath), 1u) << "the counting button takes no taps";

    // Away for 20 seconds under another screen, then back on the same screen object.
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    kit::testing::settle();
    advance(20);
    navigation->popViewController(false);
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), form);
    // 58 less the 20 seconds away. A count that paused with the screen would still show 58s.
    EXPECT_EQ(form->button->currentTitle(), "38s");

    // Stops one second short of the end: 38 - 37 = 1, with the button still locked. The next
    // second restores title and taps together and clears the timer.
    advance(37);
    EXPECT_EQ(form->button->currentTitle(), "1s");
    EXPECT_FALSE(form->button->isUserInteractionEnabled());
    advance(1);
    EXPECT_EQ(form->button->currentTitle(), "获取验证码");
    EXPECT_TRUE(form->button->isUserInteractionEnabled());
    EXPECT_EQ(form->countDownTimer(), nullptr);

    tapCodeButton("13800138000");
    // Waits for two answers in total, because the service still counts the one from the first
    // request.
    waitForAnswers(kFormBaseCodePath, 2);
    EXPECT_EQ(form->button->currentTitle(), "60s") << "a new count after the first has ended";
}

TEST_F(FormBaseTest, TheRunningCountKeepsTheScreenAliveUntilItEnds)
{
    tapCodeButton("13800138000");
    waitForAnswers(kFormBaseCodePath);
    std::weak_ptr<CodeForm> weak = form;
    // A separate hold on the button, so its title can still be read once the test has let go of
    // the form.
    auto button = form->button;
    form.reset();
    // Replaces the whole stack. With the fixture's pointer reset too, what still holds the form is
    // its running count.
    navigation->setViewControllers({std::make_shared<kit::ViewController>()});
    kit::testing::settle();
    advance(30);
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(button->currentTitle(), "30s");
    // 30 + 30 completes the 60 seconds. If the form were still held after that, each code request
    // would leave a screen behind.
    advance(30);
    EXPECT_TRUE(weak.expired()) << "the ended count lets the screen go";
}

// --- Page shift -------------------------------------------------------------------------------

class PageShiftTest : public FormBaseTest, public ::testing::WithParamInterface<double> { };

TEST_P(PageShiftTest, OnlyA480PointScreenMovesThePageWhileAFieldIsEdited)
{
    const double height = GetParam();
    // Replaces the form that SetUp() presented, since the screen size has to be given when
    // presenting.
    form = std::make_shared<CodeForm>();
    navigation = present(form, {320, height});
    // The resting position is measured, not assumed, so the test holds whatever offset the page
    // starts with.
    const double top = form->view()->frame().y();

    ASSERT_TRUE(kit::testing::typeInto(*form->mobile->textField(), "1"));
    // Both directions are checked after 0.3 seconds, by which time the move must have finished.
    advance(0.3);
    EXPECT_DOUBLE_EQ(form->view()->frame().y(), height == 480 ? top - 120 : top);

    form->view()->endEditing(true);
    advance(0.3);
    EXPECT_DOUBLE_EQ(form->view()->frame().y(), top);
}

// 480 is the one height that shifts the page by 120 points; 568 and 667 show that taller screens
// leave it in place.
INSTANTIATE_TEST_SUITE_P(Heights, PageShiftTest, ::testing::Values(480.0, 568.0, 667.0));

// --- Input rows ---------------------------------------------------------------------------------

struct RowCase {
    int style;
    bool kestrum;
    const char* placeholder;
    const char* caption; // "" for none
    bool secure;
    // Left edge of the text field, from which the test derives both frames. With 87 the caption
    // runs from 12 to 82, five points before the text, and the field is 375 - 87 = 288 wide.
    double textLeft;
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << "style " << c.style << (c.kestrum ? " Kestrum" : ""); }

using FormPartsTest = logintest::LoginTest;

class InputRowTest : public logintest::LoginTest, public ::testing::WithParamInterface<RowCase> { };

TEST_P(InputRowTest, StyleGivesTextCaptionSecrecyAndInset)
{
    const RowCase& c = GetParam();
    // Must come before the row is made, because styles 0 and 2 take their placeholder and inset
    // from the edition.
    useKestrumEdition(c.kestrum);
    const auto row = LumoInputField::initWithStyle(c.style, {0, 0, 375, 56});
    const auto& field = *row->textField();

    EXPECT_EQ(field.placeholder(), c.placeholder);
    // Tests the first character, so an empty caption means that no label may exist at all, not
    // merely an empty one.
    if (*c.caption) {
        ASSERT_NE(row->captionLabel(), nullptr);
        EXPECT_EQ(row->captionLabel()->displayedText(), c.caption);
        EXPECT_EQ(row->captionLabel()->frame(), kit::Rect(c.textLeft - 75, 0, 70, 56));
    } else {
        EXPECT_EQ(row->captionLabel(), nullptr);
    }
    EXPECT_EQ(field.isSecureTextEntry(), c.secure);
    EXPECT_EQ(field.frame(), kit::Rect(c.textLeft, 0, 375 - c.textLeft, 56));
    EXPECT_EQ(field.clearButtonMode(), kit::TextFieldViewMode::WhileEditing);

    // Text set on the row must reach the inner field and read back the same from either.
    row->setText("abc");
    EXPECT_EQ(field.text(), "abc");
    EXPECT_EQ(row->text(), "abc");
}

// Styles 0 and 2 appear once per edition, with the inset going from 40 to 44. Styles 6 and 7 name
// the field by a caption and leave the placeholder empty.
INSTANTIATE_TEST_SUITE_P(Styles, InputRowTest,
    ::testing::Values(RowCase{0, false, "请输入您的手机号码", "", false, 40},
        RowCase{0, true, "请输入手机号", "", false, 44}, RowCase{1, false, "请输入密码", "", true, 40},
        RowCase{2, false, "短信验证码", "", false, 40}, RowCase{2, true, "请输入验证码", "", false, 44},
        RowCase{3, false, "请输入账号", "", false, 40}, RowCase{4, false, "请输入账号", "", false, 40},
        RowCase{5, false, "请输入企业ID", "", false, 12}, RowCase{6, false, "", "新密码:", true, 87},
        RowCase{7, false, "", "确认密码:", true, 87}));

TEST_F(FormPartsTest, FlatRowIsWhiteWithHairlinesAtTopAndBottom)
{
    // The row sits at y 162 so that the line frames below prove to be in the row's own
    // coordinates.
    const auto row = LumoInputField::initWithStyle(LumoInputField::Account, {0, 162, 320, 56});
    ASSERT_NE(row->viewWithTag(LumoInputField::kBackgroundTag), nullptr);
    EXPECT_FALSE(row->viewWithTag(LumoInputField::kBackgroundTag)->isHidden());

    row->flatStyle();
    // The background view is hidden, not removed, so looking it up by tag must still find it.
    EXPECT_TRUE(row->viewWithTag(LumoInputField::kBackgroundTag)->isHidden());
    EXPECT_EQ(row->backgroundColor(), graphics::Color::white());
    std::vector<kit::Rect> lines;
    for (const auto& sub : row->subviews())
        if (sub->backgroundColor() == LumoInputField::kLineColor)
            lines.push_back(sub->frame());
    // ElementsAre also fixes the order, top line first. The lower line starts at 55 and ends at
    // 55.5, inside the row's height of 56.
    EXPECT_THAT(lines, ::testing::ElementsAre(kit::Rect(0, 0, 320, 0.5), kit::Rect(0, 55, 320, 0.5)));
}

// --- Main button ----------------------------------------------------------------------------------

struct ThemeCase {
    const char* name;
    // Null means that no first page is set, which leaves the button to the local theme.
    Json firstPage;
    graphics::Color colour;
};

void PrintTo(const ThemeCase& c, std::ostream* out) { *out << c.name; }

class MainButtonTest : public logintest::LoginTest, public ::testing::WithParamInterface<ThemeCase> { };

TEST_P(MainButtonTest, FillsWithTheFirstPageThemeElseTheLocalOne)
{
    const ThemeCase& c = GetParam();
    if (!c.firstPage.is_null())
        useFirstPage(c.firstPage);
    auto form = std::make_shared<LumoBaseLoginRegisterController>();
    show(form, {320, 568});
    const auto button = form->loginButtonWithTitle("登录");

    EXPECT_EQ(button->frame(), kit::Rect(0, 0, 290, 44));
    EXPECT_EQ(button->currentTitle(), "登录");
    // The colour is read from the background image: 0xff6600 splits into ff = 255, 66 = 102 and 00
    // = 0.
    EXPECT_EQ(button->currentBackgroundImage().pixelAt(0, 0), c.colour);
    EXPECT_EQ(form->loginButton(), button);
}

INSTANTIATE_TEST_SUITE_P(Themes, MainButtonTest,
    ::testing::Values(
        ThemeCase{"FirstPage", {{"orgTheme", {{"themeValue", "0xff6600"}}}}, graphics::Color::rgb(255, 102, 0)},
        ThemeCase{"Local", nullptr, graphics::Color::rgb(21, 139, 224)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FormPartsTest, MainButtonRunsTheFormsOwnAction)
{
    struct Form : LumoBaseLoginRegisterController {
        // Overrides the base's virtual action, so the count rises only if the button made by the
        // base calls through to the derived form.
        void loginButtonTapped() override { ++taps; }
        int taps = 0;
    };
    auto form = std::make_shared<Form>();
    show(form);
    auto button = form->loginButtonWithTitle("登录");
    // loginButtonWithTitle() hands the button back and the test places it in the view, then
    // settles so that the tap meets a laid-out button.
    form->view()->addSubview(button);
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::tap(*button));
    EXPECT_EQ(form->taps, 1);
}

// --- Hints ----------------------------------------------------------------------------------------

TEST_F(FormPartsTest, QuotedPartIsHighlightedCountingCharactersNotBytes)
{
    kit::Label label;
    const graphics::Color grey = graphics::Color::rgb(51, 51, 51);
    // Counted in characters the opening quote is at 6, 400 at 7 to 9 and the closing quote at 10.
    // In UTF-8 each Chinese character takes three bytes, so byte counting would put the opening
    // quote at 14 and colour the wrong part.
    LumoBaseLoginRegisterController::attributedStyle(label, grey, "2.联系我们\"400\"开通试用");
    ASSERT_TRUE(label.attributedText().has_value());
    const auto& text = *label.attributedText();
    EXPECT_EQ(text.attributesAt(0).foregroundColor, grey);
    EXPECT_EQ(text.attributesAt(6).foregroundColor, grey) << "the quote itself";
    for (std::size_t i = 7; i < 10; ++i)
        EXPECT_EQ(text.attributesAt(i).foregroundColor, LumoBaseLoginRegisterController::kHighlightColor) << i;
    EXPECT_EQ(text.attributesAt(10).foregroundColor, grey);
}

struct HintCase {
    const char* name;
    bool tarvo;
    bool kestrum;
    std::vector<std::string> rowTexts; // empty: an empty view of size zero
};

void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

class HintTest : public logintest::LoginTest, public ::testing::WithParamInterface<HintCase> { };

TEST_P(HintTest, EditionDecidesTheRegistrationRowAndTheAccountHint)
{
    const HintCase& c = GetParam();
    LumoConfig::sharedConfig().localConfig()->localSettingConfig->isTarvo = c.tarvo;
    // Both edition switches are set before the form exists, so that it is built and asked for its
    // views under the edition of the case.
    useKestrumEdition(c.kestrum);
    auto form = std::make_shared<LumoBaseLoginRegisterController>();
    show(form, {320, 568});
    const auto row = form->registerView();
    const auto hint = form->bottomView();
    if (c.rowTexts.empty()) {
        EXPECT_EQ(row->frame(), kit::Rect(0, 0, 0, 0));
        EXPECT_EQ(hint->frame(), kit::Rect(0, 0, 0, 0));
        // Without registration there is no button or heading to look at, so the remaining checks
        // do not apply.
        return;
    }
    EXPECT_EQ(row->frame(), kit::Rect(0, 0, 290, 42));
    std::vector<std::string> texts;
    for (const auto& sub : row->subviews())
        texts.push_back(sub->displayedText());
    // The order of the subviews is left open, but each one adds an entry, so an extra label fails
    // the case.
    EXPECT_THAT(texts, ::testing::UnorderedElementsAreArray(c.rowTexts));
    // 240 + 50 = 290: the button ends flush with the right edge of the row.
    EXPECT_EQ(form->registButton()->frame(), kit::Rect(240, 0, 50, 42));
    EXPECT_EQ(hint->frame().height(), 80);
    kit::testing::Query heading;
    heading.text = "企业账号申请方式";
    // The test does not add the hint to the page, so the search must not be limited to visible
    // views.
    heading.visibleOnly = false;
    EXPECT_NE(kit::testing::find(heading, hint.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Editions, HintTest,
    ::testing::Values(HintCase{"Enterprise", false, false, {"快速体验", "暂无ID?"}},
        HintCase{"Kestrum", false, true, {"快速注册"}}, HintCase{"Tarvo", true, false, {}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
