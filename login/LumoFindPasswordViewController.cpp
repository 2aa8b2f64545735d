/*
 * Collects a mobile number and an SMS code, checks them with the server and opens the new-password
 * screen. requestVerificationCode fills token_ and isGetToken_ from the server's answer, and
 * loginButtonTapped reads both before it sends the check. The answer handlers hold the screen
 * weakly, so a late answer cannot reach a destroyed screen.
 */
#include "login/LumoFindPasswordViewController.h"

#include "login/LumoChangePasswordViewController.h"

#include "api/LumoSharedRequestForLogin.h"
#include "app/session/LoginResultInfo.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kFindRowHeight = 56;
constexpr graphics::Color kFindSeparatorColor = graphics::Color::rgb(204, 204, 204);

const bool lumoFindPasswordViewControllerRegistered = (foundation::registerClasses<LumoFindPasswordViewController>(), true);

} // namespace

// The fields must be built before the session's number is filled in, because setUpSubViews creates
// phoneInputField_.
void LumoFindPasswordViewController::viewDidLoad()
{
    LumoBaseLoginRegisterController::viewDidLoad();
    setTitle(localized("找回密码"));
    setUpSubViews();
    const auto session = LoginResultInfo::sharedLoginResult();
    if (!session->mobile.empty())
        phoneInputField_->setText(session->mobile.str());
}

// Stacks the rows from the top: the phone field spans 15 to 71, the code row 71 to 127, and the
// button starts at 127 + 54 = 181, as long as the fields keep their given frames.
void LumoFindPasswordViewController::setUpSubViews()
{
    const double width = kit::Screen::main().size().width;
    auto delegate = std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this());
    phoneInputField_ = LumoInputField::initWithStyle(LumoInputField::Mobile, {0, 15, width, kFindRowHeight});
    phoneInputField_->setDelegate(delegate);
    phoneInputField_->flatStyle();
    view()->addSubview(phoneInputField_);

    auto row = std::make_shared<kit::View>(kit::Rect{0, UIViewFrame::bottom(*phoneInputField_), width, kFindRowHeight});
    row->setBackgroundColor(graphics::Color::white());
    auto line = LumoLineView::initWithSize({width, 0.5}, kFindSeparatorColor);
    UIViewFrame::setOrigin(*line, {0, kFindRowHeight});
    row->addSubview(line);
    verificationCodeInputField_
        = LumoInputField::initWithStyle(LumoInputField::VerificationCode, {0, 0, width - 103, kFindRowHeight});
    verificationCodeInputField_->setDelegate(delegate);
    verificationCodeInputField_->hideBackgroundImage();
    row->addSubview(verificationCodeInputField_);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // Leaves 15 points at the right edge and centres the button in the row: on a 320-point screen
    // it spans x 212 to 305 and y 10 to 46. The row owns the button, so its action holds the
    // screen weakly.
    row->addSubview(verificationCodeButtonWithFrame({width - 15 - 93, (kFindRowHeight - 36) / 2, 93, 36}, [weak] {
        if (auto self = std::dynamic_pointer_cast<LumoFindPasswordViewController>(weak.lock()))
            self->requestVerificationCode();
    }));
    verificationCodeWrapperView_ = row;
    view()->addSubview(row);

    loginButtonView_ = loginButtonWithTitle(localized("下一步"));
    UIViewFrame::setOrigin(*loginButtonView_, {15, UIViewFrame::bottom(*row) + 54});
    view()->addSubview(loginButtonView_);
}

void LumoFindPasswordViewController::requestVerificationCode()
{
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    requestVerificationCodeToPhoneNumber(phoneInputField_->text(), [weak](const foundation::Json& result, bool accepted) {
        if (auto self = std::dynamic_pointer_cast<LumoFindPasswordViewController>(weak.lock())) {
            // Each answer that finds the screen alive overwrites both values, so a later request
            // replaces the token of an earlier one.
            self->token_ = foundation::JsonReader(result).stringValue();
            self->isGetToken_ = accepted;
        }
    });
}

// Both empty checks run before the number's format is looked at: "138" with no code asks for the
// code first, and is refused as a number once a code is typed.
void LumoFindPasswordViewController::loginButtonTapped()
{
    hideKeyBorad();
    const std::string phone = phoneInputField_->text();
    if (phone.empty()) {
        toast("请输入账号");
        return;
    }
    if (verificationCodeInputField_->text().empty()) {
        toast("请输入验证码");
        return;
    }
    if (!isElevenDigits(phone)) {
        toast("请输入有效的手机号码");
        return;
    }
    // Stops when there is neither a token nor an accepted code request; either one lets the check
    // go on.
    if (token_.empty() && !isGetToken_) {
        toast("您输入的认证码为无效的认证码，请先获取认证码");
        return;
    }
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The copy ties the next screen to the token that was actually checked, even if another code
    // request replaces token_ while the answer is on its way.
    const std::string token = token_;
    LumoSharedRequestForLogin::testVerifyMoblie(
        phone, verificationCodeInputField_->text(), token,
        [weak, token](const foundation::Json& answer) {
            // Judged before the screen is locked, so the failure toast appears even when the user
            // has left the page.
            if (!foundation::JsonReader(answer)["flag"].boolValue()) {
                toast("认证码校验失败");
                return;
            }
            auto self = std::dynamic_pointer_cast<LumoFindPasswordViewController>(weak.lock());
            if (self && self->navigationController())
                self->navigationController()->pushViewController(
                    LumoChangePasswordViewController::initWithToken(token), true);
        },
        [](const net::Error&, bool) {});
}
