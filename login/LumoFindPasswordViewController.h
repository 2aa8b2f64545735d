#pragma once

// The first step of a password reset: the mobile number and its SMS code. The code request
// hands back a reset token; "下一步" checks the code with that token and opens the new-password
// screen in reset mode.
//
// What it guarantees:
// - Nothing is checked with the server before a code request has succeeded, and the checks of
//   the fields (empty, 11 digits) come first; each refusal is a toast.
// - Only an answer with a true flag opens the next screen; any other success shows
//   "认证码校验失败".
#include "foundations/login/LumoBaseLoginRegisterController.h"
#include "foundations/login/LumoInputField.h"

#include <memory>
#include <string>

class LumoFindPasswordViewController : public LumoBaseLoginRegisterController {
    LUMO_OBJECT_WITH_BASE(LumoFindPasswordViewController, "LumoFindPasswordViewController", LumoBaseLoginRegisterController)
public:
    void viewDidLoad() override;
    void loginButtonTapped() override;
    // The SMS code button.
    void requestVerificationCode();

    const std::shared_ptr<LumoInputField>& phoneInputField() const { return phoneInputField_; }
    const std::shared_ptr<LumoInputField>& verificationCodeInputField() const { return verificationCodeInputField_; }
    const std::shared_ptr<kit::Button>& loginButtonView() const { return loginButtonView_; }
    const std::string& token() const { return token_; }
    bool isGetToken() const { return isGetToken_; }

private:
    void setUpSubViews();

    std::shared_ptr<LumoInputField> phoneInputField_;
    std::shared_ptr<LumoInputField> verificationCodeInputField_;
    std::shared_ptr<kit::View> verificationCodeWrapperView_;
    std::shared_ptr<kit::Button> loginButtonView_;
    std::string token_;
    bool isGetToken_ = false;
};
