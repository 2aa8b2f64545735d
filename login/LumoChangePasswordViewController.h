#pragma once

// A new password typed twice. In reset mode (made with the reset token) it resets the password
// of the account behind the checked number and returns to the login tabs; in change mode it
// changes the signed-in user's password and returns to the settings list.
//
// What it guarantees:
// - Passwords of 8 to 16 characters that match are sent; anything else is a toast.
// - A reset-mode screen never sends the change request: with an empty token it sends nothing
//   and shows "认证码校验失败". The change request goes out only for a signed-in session.
#include "foundations/login/LumoBaseLoginRegisterController.h"
#include "foundations/login/LumoInputField.h"

#include <memory>
#include <string>

class LumoChangePasswordViewController : public LumoBaseLoginRegisterController {
    LUMO_OBJECT_WITH_BASE(
        LumoChangePasswordViewController, "LumoChangePasswordViewController", LumoBaseLoginRegisterController)
public:
    static constexpr const char* kLoginTabsScreen = "LumoStandardLoginSegmentedPageViewController";
    static constexpr const char* kSettingsScreen = "MoreInfomationViewController";
    static constexpr std::size_t kMinLength = 8;
    static constexpr std::size_t kMaxLength = 16;

    LumoChangePasswordViewController() = default;
    // Reset mode.
    static std::shared_ptr<LumoChangePasswordViewController> initWithToken(std::string token);

    bool isLoginResetPwd() const { return isLoginResetPwd_; }
    const std::string& token() const { return token_; }

    void viewDidLoad() override;
    void loginButtonTapped() override;
    // Pops, animated, to the topmost screen of the class, or to the root without one.
    void popViewControllerWithName(const char* className);

    const std::shared_ptr<LumoInputField>& passwordInputField() const { return passwordInputField_; }
    const std::shared_ptr<LumoInputField>& confirmPasswordInputField() const { return confirmPasswordInputField_; }
    const std::shared_ptr<kit::Button>& doneButton() const { return doneButton_; }

private:
    void initLumoView();
    void finished(const char* className);

    std::string token_;
    bool isLoginResetPwd_ = false;
    std::shared_ptr<LumoInputField> passwordInputField_;
    std::shared_ptr<LumoInputField> confirmPasswordInputField_;
    std::shared_ptr<kit::Button> doneButton_;
};
