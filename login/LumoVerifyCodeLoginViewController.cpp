/*
 * Builds a mobile and code login form by frame arithmetic and sends its two fields once the checks
 * pass. Building runs from viewDidLoad through initLumoView into one of two layouts, which share
 * layoutRows; the fields created there are what later taps read, so the view has to be loaded
 * before any request method is called. The login answer returns through a weakly held page and
 * goes to LumoLoginCompletion together with the user id remembered at build time.
 */
#include "login/LumoVerifyCodeLoginViewController.h"

#include "foundations/login/LumoSignInEdition.h"
#include "login/LumoLoginCompletion.h"

#include "api/LumoSharedRequestForLogin.h"
#include "app/helpers/NSStringJson.h"
#include "app/session/LoginResultInfo.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kCodeRowHeight = LumoBaseLoginViewController::kPageRowHeight;
constexpr double kCodeFieldInset = 108;
constexpr double kCodeStandardTop = LumoBaseLoginViewController::kLogoHeaderHeight;
constexpr double kCodeKestrumTop = LumoBaseLoginViewController::kKestrumRowsTop;

const bool lumoVerifyCodeLoginViewControllerRegistered = (foundation::registerClasses<LumoVerifyCodeLoginViewController>(), true);

} // namespace

void LumoVerifyCodeLoginViewController::viewDidLoad()
{
    LumoBaseLoginViewController::viewDidLoad();
    initLumoView();
}

void LumoVerifyCodeLoginViewController::initLumoView()
{
    if (isKestrum())
        kestrumView();
    else
        lumoView();
    // Has to follow the layout call, since phoneInputField_ is null until layoutRows has created
    // it. The user id is copied here so that a later login is compared with whoever was signed in
    // when the page was built.
    const auto session = LoginResultInfo::sharedLoginResult();
    userId_ = session->userId;
    if (!session->mobile.empty())
        phoneInputField_->setText(session->mobile.str());
}

void LumoVerifyCodeLoginViewController::lumoView() { layoutRows(kCodeStandardTop, false); }

void LumoVerifyCodeLoginViewController::kestrumView()
{
    navigationItem().setTitle(localized(kKestrumTitle));
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {1}, std::dynamic_pointer_cast<LumoVerifyCodeLoginViewController>(shared_from_this())));
    addChooseSchoolView();
    layoutRows(kCodeKestrumTop, true);
}

// Each piece is placed from the one above it: the code row starts at the bottom of the phone row
// and the main button is offset from the bottom of the code row. Moving phoneTop therefore shifts
// the whole form, and the creation order cannot be changed.
void LumoVerifyCodeLoginViewController::layoutRows(double phoneTop, bool kestrum)
{
    const double width = kit::Screen::main().size().width;
    phoneInputField_ = createAccountTextFieldFrame({0, phoneTop, width, kCodeRowHeight});
    view()->addSubview(phoneInputField_);
    const kit::Rect codeFrame{0, 0, width - kCodeFieldInset, kCodeRowHeight};
    // In the code row's coordinates, not the page's. On a 375-point screen the button starts at
    // 375 - 14.5 - 98 = 262.5, and half its height, 18 points, lies above the middle of the code
    // field.
    const kit::Rect buttonFrame{width - kCodeButtonRightInset - kCodeButtonSize.width,
        codeFrame.midY() - kCodeButtonSize.height / 2, kCodeButtonSize.width, kCodeButtonSize.height};
    verificationCodeWrapperView_ = createCodeTextFieldFrame(
        {0, UIViewFrame::bottom(*phoneInputField_), width, kCodeRowHeight}, codeFrame, buttonFrame);
    view()->addSubview(verificationCodeWrapperView_);
    const double rowBottom = UIViewFrame::bottom(*verificationCodeWrapperView_);
    // The left offset of 10 in the Kestrum layout pairs with the width createLoginViewPoint sets
    // there: on a 375-point screen the button is 355 wide, which leaves 10 points on either side.
    mainButton_
        = createLoginViewPoint(kestrum ? kit::Point{10, rowBottom + 55} : kit::Point{15, rowBottom + 42}, {0, 0});
}

std::shared_ptr<LumoInputField> LumoVerifyCodeLoginViewController::createAccountTextFieldFrame(const kit::Rect& frame)
{
    auto row = LumoInputField::initWithStyle(LumoInputField::Mobile, frame);
    row->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
    row->flatStyle();
    return row;
}

std::shared_ptr<kit::View> LumoVerifyCodeLoginViewController::createCodeTextFieldFrame(
    const kit::Rect& frame, const kit::Rect& codeInputFrame, const kit::Rect& codeButtonFrame)
{
    auto row = std::make_shared<kit::View>(frame);
    row->setBackgroundColor(graphics::Color::white());
    // Kept in the member as a side effect, while the surrounding row is what the method returns;
    // the login checks and the request read the code from this field.
    verificationCodeInputField_ = LumoInputField::initWithStyle(LumoInputField::VerificationCode, codeInputFrame);
    verificationCodeInputField_->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
    verificationCodeInputField_->hideBackgroundImage();
    row->addSubview(verificationCodeInputField_);

    // The page owns the button through its view tree, so a strong capture in the button's action
    // would form a cycle and keep the page alive.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto button = verificationCodeButtonWithFrame(codeButtonFrame, [weak] {
        if (auto self = std::dynamic_pointer_cast<LumoVerifyCodeLoginViewController>(weak.lock()))
            self->requestVerificationCode();
    });
    row->addSubview(button);
    addLineForFrame({0, codeInputFrame.height() - 1, frame.width(), 0.5}, *row);
    return row;
}

std::shared_ptr<kit::Button> LumoVerifyCodeLoginViewController::createLoginViewPoint(
    kit::Point position, kit::Point anchorPoint)
{
    auto button = loginButtonWithTitle(localized(kLoginTitle));
    UIViewFrame::setPosition(*button, position, anchorPoint);
    if (isKestrum())
        UIViewFrame::setSize(*button, {kit::Screen::main().size().width - 20, 55});
    view()->addSubview(button);
    return button;
}

void LumoVerifyCodeLoginViewController::requestVerificationCode()
{
    // Only the school is checked here; the check of the number itself is left to the form base,
    // which receives the text as typed.
    if (LumoSignInEdition::isKestrum() && LumoSignInEdition::orgName().empty()) {
        UIViewControllerAlertMessage::hud_AlertMessage(localized("请选择学校"));
        return;
    }
    requestVerificationCodeToPhoneNumber(phoneInputField_->text());
}

void LumoVerifyCodeLoginViewController::loginButtonTapped()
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
    // Reached only with both fields filled, so a ten-digit mobile with an empty code is told about
    // the code first and about the number on the next tap.
    if (!isElevenDigits(phone)) {
        toast("请输入有效的手机号码");
        return;
    }
    if (LumoSignInEdition::isKestrum() && LumoSignInEdition::orgName().empty()) {
        toast("请选择学校");
        return;
    }
    successCompaneIdAndCompanyValidate();
}

void LumoVerifyCodeLoginViewController::successCompaneIdAndCompanyValidate()
{
    hud_ = showProgress(localized("正在加载中…"));
    hud_->setRemoveFromSuperViewOnHide(true);
    // The callbacks hold the overlay itself instead of reaching it through the page, so it can
    // still be hidden after the page has been released.
    auto hud = hud_;
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    LumoSharedRequestForLogin::requestVerifyLoginMoblie(
        phoneInputField_->text(), verificationCodeInputField_->text(),
        [weak, hud](const foundation::Json& answer) {
            // A page that is gone by now ends the login here: the overlay is hidden and the answer
            // is dropped without touching the session.
            auto self = std::dynamic_pointer_cast<LumoVerifyCodeLoginViewController>(weak.lock());
            if (!self) {
                LumoLoginCompletion::hideHUD(hud);
                return;
            }
            self->loginWithHUD(hud, NSStringJson::resolveToJsonObject(answer));
        },
        [hud](const net::Error&, bool) { LumoLoginCompletion::hideHUD(hud); });
}

void LumoVerifyCodeLoginViewController::loginWithHUD(
    const std::shared_ptr<kit::ProgressHUD>& hud, const std::optional<foundation::Json>& json)
{
    // Passes the id stored by initLumoView, not the session's current one, because the completion
    // may replace the session and needs the earlier user to notice a change.
    LumoLoginCompletion::loginWithHUD(hud, json, userId_);
}

void LumoVerifyCodeLoginViewController::clickBackBarButtonItem(kit::Button&) { dismissViewController(true); }
