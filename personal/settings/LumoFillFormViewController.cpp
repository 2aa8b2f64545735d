/*
 * Runs the form that binds or changes a mobile number: request a code, count down until another
 * may be requested, then submit number and code. viewDidLoad builds the views from top to bottom,
 * each placed by the frame of the one before. Both requests share transfer_ and hud_, and their
 * callbacks hold the form weakly but the overlay strongly, so the overlay closes even if the form
 * is gone. A successful submission goes on to bound, which announces the number, leaves the page
 * and refreshes the shared profile.
 */
#include "personal/settings/LumoFillFormViewController.h"

#include "foundations/personal/PersonalInfo.h"

#include "api/LumoSharedRequestForLogin.h"
#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/session/LoginResultInfo.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kBindPageColor = graphics::Color::white(0.96484375);
constexpr graphics::Color kBindHintColor = graphics::Color::rgb(153, 153, 153);
constexpr double kBindHintWidth = 200;
constexpr double kBindHintTextSize = 15;
constexpr double kBindHintGap = 15;
constexpr double kBindButtonGap = 30;
constexpr double kBindButtonGapWithoutHint = 42;
constexpr double kBindMargin = 15;
constexpr double kBindLineThickness = 0.5;

const bool lumoFillFormViewControllerRegistered = (foundation::registerClasses<LumoFillFormViewController>(), true);

// With 59 seconds left the title reads "已发送(59)".
std::string bindSentTitle(long seconds) { return "已发送(" + std::to_string(seconds) + ")"; }

} // namespace

// Ends the request and overlay stored last; a later request replaces the earlier one in both
// fields.
LumoFillFormViewController::~LumoFillFormViewController()
{
    if (transfer_)
        transfer_->cancel();
    if (hud_)
        hud_->hide(false);
}

// Call this before the view loads: the title, the hint's visibility and the button's position are
// worked out from these two fields only then.
void LumoFillFormViewController::setBandAccountNumber(std::string number)
{
    bandAccountNumber_ = std::move(number);
    isBandAccount_ = true;
}

void LumoFillFormViewController::viewDidLoad()
{
    LumoBaseLoginRegisterController::viewDidLoad();
    // A number that passes the check means one is already bound, so the page offers a change; an
    // empty or invalid one makes it a first binding.
    setTitle(LumoCommonMethod::checkTelNumber(bandAccountNumber_) ? kChangeTitle : kBindTitle);
    view()->setBackgroundColor(kBindPageColor);
    initThe();
}

// The order matters: the code row reads the phone field's bottom edge, the hint reads the code
// row's, and the button may read the hint's.
void LumoFillFormViewController::initThe()
{
    const double width = kit::Screen::main().size().width;
    createAccountTextFieldFrame({0, kFieldTop, width, kFieldHeight});
    createCodeTextFieldFrame({0, UIViewFrame::bottom(*phoneNumberInputField_), width, kCodeRowHeight});

    hintLabel_ = std::make_shared<kit::Label>();
    hintLabel_->setText(kHint);
    hintLabel_->setFont(graphics::Font::system(kBindHintTextSize));
    hintLabel_->setTextColor(kBindHintColor);
    // Measured at the fixed width with practically no height limit, so the whole hint fits however
    // many lines it takes.
    const double hintHeight = hintLabel_->sizeThatFits({kBindHintWidth, 1e6}).height;
    hintLabel_->setFrame({kBindMargin, UIViewFrame::bottom(*verificationCodeWrapperView_) + kBindHintGap, kBindHintWidth, hintHeight});
    hintLabel_->setHidden(LumoCommonMethod::checkTelNumber(bandAccountNumber_));
    view()->addSubview(hintLabel_);

    // Follows isBandAccount_, not the hint's visibility. A hidden hint keeps its frame, so the
    // first case still leaves room for it.
    const kit::Point buttonOrigin = isBandAccount_
        ? kit::Point{kBindMargin, UIViewFrame::bottom(*hintLabel_) + kBindButtonGap}
        : kit::Point{kBindMargin, UIViewFrame::y(*verificationCodeWrapperView_) + kFieldHeight + kBindButtonGapWithoutHint};
    createLoginViewPoint(buttonOrigin, "完成");
}

void LumoFillFormViewController::createAccountTextFieldFrame(const kit::Rect& frame)
{
    phoneNumberInputField_ = LumoInputField::initWithStyle(LumoInputField::Mobile, frame);
    phoneNumberInputField_->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
    phoneNumberInputField_->flatStyle();
    view()->addSubview(phoneNumberInputField_);
}

// The white wrapper spans the full row, while the field inside stops short by kCodeFieldRightInset
// to make room for the code button.
void LumoFillFormViewController::createCodeTextFieldFrame(const kit::Rect& frame)
{
    verificationCodeWrapperView_ = std::make_shared<kit::View>(frame);
    verificationCodeWrapperView_->setBackgroundColor(graphics::Color::white());
    view()->addSubview(verificationCodeWrapperView_);

    verificationCodeInputField_ = LumoInputField::initWithStyle(
        LumoInputField::VerificationCode, {0, 0, frame.width() - kCodeFieldRightInset, frame.height()});
    verificationCodeInputField_->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
    verificationCodeInputField_->hideBackgroundImage();
    verificationCodeWrapperView_->addSubview(verificationCodeInputField_);

    // The button's action outlives this call, so it holds the form weakly and does nothing once
    // the form is gone.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto button = verificationCodeButtonWithFrame(
        {frame.width() - kCodeButtonRightInset - kCodeButtonWidth, (frame.height() - kCodeButtonHeight) / 2,
            kCodeButtonWidth, kCodeButtonHeight},
        [weak] {
            if (auto form = std::dynamic_pointer_cast<LumoFillFormViewController>(weak.lock()))
                form->getVerificationCode();
        });
    verificationCodeWrapperView_->addSubview(button);
    // Given in the wrapper's coordinates: half a point high and flush with its bottom edge.
    addLineForFrame({0, frame.height() - kBindLineThickness, frame.width(), kBindLineThickness}, *verificationCodeWrapperView_);
}

void LumoFillFormViewController::createLoginViewPoint(kit::Point point, const std::string& title)
{
    auto button = loginButtonWithTitle(title);
    button->setBackgroundImage(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()));
    UIViewFrame::setOrigin(*button, point);
    view()->addSubview(button);
}

void LumoFillFormViewController::addLineForFrame(const kit::Rect& frame, kit::View& view)
{
    auto line = std::make_shared<kit::ImageView>(frame);
    line->setImage(UIImageFillColor::imageWithFillColor(kLineColor));
    view.addSubview(line);
}

// Checks the number locally before any request; the empty case comes first so that it gets its own
// message.
void LumoFillFormViewController::getVerificationCode()
{
    const std::string mobile = phoneNumberInputField_->text();
    if (mobile.empty()) {
        toast("请输入手机号码");
        return;
    }
    if (!isElevenDigits(mobile)) {
        toast("请输入有效的手机号码");
        return;
    }
    hud_ = showProgress("获取中...");
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The callbacks take their own copy of the overlay, because hud_ may point to a newer one by
    // the time the answer arrives.
    auto hud = hud_;
    transfer_ = LumoSharedRequestForLogin::requestGetCheckNumWithPhoneNumberWithParam(
        foundation::Value(std::string(kCodeServiceCode)), mobile,
        [weak, hud](const foundation::Json& answer) {
            // Every answer ends the overlay, one without a true flag as well.
            hud->hide(true);
            if (auto form = std::dynamic_pointer_cast<LumoFillFormViewController>(weak.lock()))
                form->codeAnswered(answer);
        },
        [hud](const net::Error&, bool) { hud->hide(true); });
}

// Starts the countdown only for an answer whose flag is true; otherwise the button stays usable
// and no code is counted.
void LumoFillFormViewController::codeAnswered(const foundation::Json& answer)
{
    if (!foundation::JsonReader(answer)["flag"].boolValue())
        return;
    toast("获取验证码成功");
    // Counts the codes sent; countdown uses it to choose the button's title.
    ++index_;
    setCountDownNum(kCountDownSeconds);
    setCodeButtonCount();
    // Blocks further taps while the count runs; countdown lifts this at zero.
    verifyCodeButton()->setUserInteractionEnabled(false);
    // A timer still running would lower the same counter as the new one, so the seconds would pass
    // twice as fast.
    if (countDownTimer_)
        countDownTimer_->invalidate();
    // The timer holds the form on purpose: the count runs on while the form is away.
    auto self = std::static_pointer_cast<LumoFillFormViewController>(shared_from_this());
    countDownTimer_ = foundation::Timer::scheduled(1.0, true, [self](foundation::Timer&) { self->countdown(); });
}

void LumoFillFormViewController::setCodeButtonCount()
{
    if (verifyCodeButton())
        verifyCodeButton()->setTitle(bindSentTitle(CountDownNum()));
}

// Each tick lowers the count before showing it. The tick from 1 to 0 writes "已发送(0)" and then
// replaces it at once with the final title.
void LumoFillFormViewController::countdown()
{
    setCountDownNum(CountDownNum() - 1);
    setCodeButtonCount();
    if (CountDownNum() > 0)
        return;
    // Dropping the timer also lets go of the form it held.
    if (auto timer = std::move(countDownTimer_))
        timer->invalidate();
    if (const auto& button = verifyCodeButton()) {
        button->setUserInteractionEnabled(true);
        // After the first code index_ is 1 and the title is kRetryTitle; from the second on it is
        // kVerifyCodeTitle.
        button->setTitle(index_ < 2 ? kRetryTitle : kVerifyCodeTitle);
    }
}

// Submits the binding; no password is involved. The checks run in the order number present, number
// valid, code present, and the first failure shows its message and sends nothing.
void LumoFillFormViewController::resetPassword()
{
    hideKeyBorad();
    const std::string mobile = phoneNumberInputField_->text();
    const std::string code = verificationCodeInputField_->text();
    if (mobile.empty()) {
        toast("请输入手机号");
        return;
    }
    if (!LumoCommonMethod::checkTelNumber(mobile)) {
        toast("请输入有效的手机号码");
        return;
    }
    if (code.empty()) {
        toast("请输入验证码");
        return;
    }
    hud_ = showProgress("提交中...");
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto hud = hud_;
    transfer_ = LumoSharedRequestForLogin::bindNumWithPhoneNumberWithParam(
        code, mobile,
        [weak, hud, mobile](const foundation::Json& answer) {
            const foundation::JsonReader reply(answer);
            if (reply["flag"].boolValue())
                if (auto form = std::dynamic_pointer_cast<LumoFillFormViewController>(weak.lock()))
                    form->bound(mobile);
            // Runs whether or not the flag was true, and after bound, which may already have
            // started popping the page.
            hud->hide(true);
            // The server's text is shown for success and refusal alike, through a static call that
            // needs no living form.
            if (const std::string message = reply["result"].stringValue(); !message.empty())
                LumoCommonMethod::alertDisappearMessage(message);
        },
        [hud](const net::Error&, bool) { hud->hide(true); });
}

// Posts the number before popping, so observers hear of it while the form is still in place.
void LumoFillFormViewController::bound(const std::string& mobile)
{
    foundation::NotificationCenter::defaultCenter().post(
        kBandNumberNotification, foundation::Json(mobile));
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
    // Not cancelled with the form: the shared profile is refreshed whatever happens to it.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The result is not kept in transfer_, so the destructor has no hold on this request.
    LumoSharedRequestForPersonal::GetUserInfomationWithUserId(
        LoginResultInfo::sharedLoginResult()->userId,
        [weak](const foundation::Json& answer) {
            const auto personal = PersonalInfo::sharedPersonal();
            personal->parseInfoWithDictionary(foundation::JsonReader(answer)["result"].json());
            // The profile is updated first and regardless; only the text field depends on the form
            // still existing.
            if (auto form = std::dynamic_pointer_cast<LumoFillFormViewController>(weak.lock()))
                form->phoneNumberInputField_->setText(personal->mobile.str());
        },
        [](const net::Error&, bool) {});
}
