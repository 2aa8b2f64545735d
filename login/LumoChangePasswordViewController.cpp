/*
 * Checks a password typed twice and sends one of two requests, chosen by isLoginResetPwd_, which
 * only initWithToken sets. Both requests share one success path: a handler that carries the class
 * name of the screen to return to and ends in finished, which empties the fields, shows a toast
 * and pops. The fields are created when the view loads, so neither the button's action nor
 * finished may run before that.
 */
#include "login/LumoChangePasswordViewController.h"

#include "api/LumoSharedRequestForLogin.h"
#include "app/common/LumoCommonMethod.h"
#include "app/session/LoginResultInfo.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/text/Strings.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kRowHeight = 55;
constexpr graphics::Color kPageBackground = graphics::Color::rgb(238, 238, 238);
constexpr graphics::Color kSeparatorColor = graphics::Color::rgb(204, 204, 204);

const bool lumoChangePasswordViewControllerRegistered = (foundation::registerClasses<LumoChangePasswordViewController>(), true);

} // namespace

// The mode is set even for an empty token, so such a screen stays in reset mode and is stopped
// when the button is tapped. A screen made with the plain constructor is in change mode.
std::shared_ptr<LumoChangePasswordViewController> LumoChangePasswordViewController::initWithToken(std::string token)
{
    auto screen = std::make_shared<LumoChangePasswordViewController>();
    screen->token_ = std::move(token);
    screen->isLoginResetPwd_ = true;
    return screen;
}

void LumoChangePasswordViewController::viewDidLoad()
{
    LumoBaseLoginRegisterController::viewDidLoad();
    setTitle(localized("重设密码"));
    view()->setBackgroundColor(kPageBackground);
    initLumoView();
}

void LumoChangePasswordViewController::initLumoView()
{
    const double width = kit::Screen::main().size().width;
    // One pointer serves both fields. shared_from_this requires the screen to be owned by a
    // shared_ptr, which holds once the view loads but not in a constructor.
    auto delegate = std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this());
    passwordInputField_ = LumoInputField::initWithStyle(LumoInputField::NewPassword, {0, 15, width, kRowHeight});
    passwordInputField_->setDelegate(delegate);
    passwordInputField_->flatStyle();
    view()->addSubview(passwordInputField_);
    // Each part is placed from the bottom of the one above: if the fields keep their given frames,
    // the first spans 15 to 70, the second 70 to 125, the line sits at 125 and the button at 167.
    confirmPasswordInputField_ = LumoInputField::initWithStyle(
        LumoInputField::ConfirmPassword, {0, UIViewFrame::bottom(*passwordInputField_), width, kRowHeight});
    confirmPasswordInputField_->setDelegate(delegate);
    confirmPasswordInputField_->hideBackgroundImage();
    view()->addSubview(confirmPasswordInputField_);
    auto line = LumoLineView::initWithSize({width, 0.5}, kSeparatorColor);
    UIViewFrame::setOrigin(*line, {0, UIViewFrame::bottom(*confirmPasswordInputField_)});
    view()->addSubview(line);

    doneButton_ = loginButtonWithTitle(localized("完成"));
    UIViewFrame::setOrigin(*doneButton_, {15, UIViewFrame::bottom(*confirmPasswordInputField_) + 42});
    doneButton_->setBackgroundColor(LumoKitStyle::themeColor());
    doneButton_->setBackgroundImage(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()));
    view()->addSubview(doneButton_);
}

// The checks run in a fixed order and stop at the first failure, so one tap shows at most one of
// their toasts and sends nothing after it.
void LumoChangePasswordViewController::loginButtonTapped()
{
    hideKeyBorad();
    const std::string password = passwordInputField_->text();
    const std::string confirmation = confirmPasswordInputField_->text();
    // Counts UTF-16 units, not bytes or visible characters: a Chinese character usually counts 1,
    // an emoji outside the basic plane 2, so four such emoji reach the minimum of 8.
    const std::size_t length = foundation::utf16Length(password);
    // Tested before the minimum length, since an empty password is also shorter than 8 and would
    // get the wrong toast.
    if (password.empty()) {
        toast("请输入新密码");
        return;
    }
    if (length < kMinLength) {
        toast("请输入8位字数以上的密码");
        return;
    }
    // Both limits are inclusive: 8 and 16 pass, 7 and 17 do not.
    if (length > kMaxLength) {
        toast("密码最多只能输入16位字数");
        return;
    }
    // Tested before the comparison, which an empty confirmation would fail too, so that it gets
    // its own message.
    if (confirmation.empty()) {
        toast("确认新密码");
        return;
    }
    if (password != confirmation) {
        toast("两次输入的密码不一致");
        return;
    }
    // The handlers hold the screen weakly; a reply that arrives after it is gone does nothing.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // Makes a success handler for one target screen. Only the pointer to the name is captured, so
    // the text must outlive the request, as the class constants do.
    auto done = [weak](const char* className) {
        return [weak, className](const foundation::Json&) {
            if (auto self = std::dynamic_pointer_cast<LumoChangePasswordViewController>(weak.lock()))
                self->finished(className);
        };
    };
    if (isLoginResetPwd_) {
        // A reset never falls back to changing the signed-in user's password.
        if (token_.empty()) {
            toast("认证码校验失败");
            return;
        }
        // The two texts are equal by now, so sending the confirmation sends the password. The
        // empty failure handler leaves the screen and its fields as they are.
        LumoSharedRequestForLogin::requestResetPassWordWithToken(
            token_, confirmation, done(kLoginTabsScreen), [](const net::Error&, bool) {});
        return;
    }
    // Change mode needs a user id; without one nothing is sent and no toast is shown.
    if (LoginResultInfo::sharedLoginResult()->userId.isNothing())
        return;
    LumoSharedRequestForLogin::requestRevisePassWordWithUserId(LoginResultInfo::sharedLoginResult()->userId,
        confirmation, done(kSettingsScreen), [](const net::Error&, bool) {});
}

// Empties the fields first, so no password remains in them even if there is no navigation
// controller to pop.
void LumoChangePasswordViewController::finished(const char* className)
{
    passwordInputField_->setText("");
    confirmPasswordInputField_->setText("");
    toast("修改密码成功!好好记住密码哦!");
    popViewControllerWithName(className);
}

void LumoChangePasswordViewController::popViewControllerWithName(const char* className)
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // A copy of the stack: the index, the range check and the pop all use the same list, and the
    // target stays alive during the call.
    const auto stack = navigation->viewControllers();
    const std::size_t index = LumoCommonMethod::getViewControllerIndexWithName(className, stack);
    // Also covers an empty stack, where no index is in range.
    if (index < stack.size())
        navigation->popToViewController(stack[index].get(), true);
}
