#pragma once

// Binds a mobile number to the signed-in account, or replaces the bound one, after an SMS code:
// the number, the code with its request button and 60-second countdown, a hint and "完成".
// After a binding it tells the settings page the number (`bandNumberToAccount`), returns to it
// and refreshes the shared profile record.
//
// What it guarantees:
// - Nothing is sent for a number or code that fails the checks; each failure is one toast and
//   the fields keep their text.
// - The overlay of a request hides on every outcome, an answer without a true `flag` included.
// - After each accepted code request the button reads "已发送(60)" ... "已发送(0)" once a second
//   (on the main run loop, in every mode) and takes no taps, then "重新获取" after the first
//   request and "获取验证码" after later ones. The timer holds the form until the count ends.
// - The profile is refreshed even when the form is gone by the time it answers.
#include "foundations/login/LumoBaseLoginRegisterController.h"
#include "foundations/login/LumoInputField.h"

#include "api/LumoNetworkRequest.h"

#include <memory>
#include <string>

class LumoFillFormViewController : public LumoBaseLoginRegisterController {
    LUMO_OBJECT_WITH_BASE(LumoFillFormViewController, "LumoFillFormViewController", LumoBaseLoginRegisterController)
public:
    static constexpr const char* kBindTitle = "绑定手机号";
    static constexpr const char* kChangeTitle = "更换手机号";
    static constexpr const char* kHint = "绑定后便于找回密码";
    static constexpr const char* kSentFormat = "已发送(%ld)";
    static constexpr const char* kRetryTitle = "重新获取";
    static constexpr const char* kCodeServiceCode = "0";
    // Posted after a binding with the number as its object.
    static constexpr const char* kBandNumberNotification = "bandNumberToAccount";
    static constexpr double kFieldTop = 42;
    static constexpr double kFieldHeight = 55;
    static constexpr double kCodeRowHeight = 56;
    static constexpr double kCodeButtonWidth = 98;
    static constexpr double kCodeButtonHeight = 36;
    static constexpr double kCodeButtonRightInset = 14.5;
    static constexpr double kCodeFieldRightInset = 108;

    LumoFillFormViewController() = default;
    ~LumoFillFormViewController() override;

    // The settings row's number text: the bound number, or "去绑定".
    void setBandAccountNumber(std::string number);
    const std::string& bandAccountNumber() const { return bandAccountNumber_; }
    bool isBandAccount() const { return isBandAccount_; }
    // Accepted code requests so far.
    long index() const { return index_; }

    void viewDidLoad() override;
    void initThe();
    // The code button's action.
    void getVerificationCode();
    // One second of the countdown.
    void countdown();
    // The done button's action.
    void resetPassword();
    void loginButtonTapped() override { resetPassword(); }
    // A hairline of RGB 204 with the frame, added to the view.
    static void addLineForFrame(const kit::Rect& frame, kit::View& view);

    const std::shared_ptr<LumoInputField>& phoneNumberInputField() const { return phoneNumberInputField_; }
    const std::shared_ptr<LumoInputField>& verificationCodeInputField() const { return verificationCodeInputField_; }
    const std::shared_ptr<kit::View>& verificationCodeWrapperView() const { return verificationCodeWrapperView_; }
    const std::shared_ptr<kit::Label>& hintLabel() const { return hintLabel_; }
    const std::shared_ptr<foundation::Timer>& countDownTimer() const { return countDownTimer_; }

private:
    void createAccountTextFieldFrame(const kit::Rect& frame);
    void createCodeTextFieldFrame(const kit::Rect& frame);
    void createLoginViewPoint(kit::Point point, const std::string& title);
    void codeAnswered(const foundation::Json& answer);
    void bound(const std::string& mobile);
    void setCodeButtonCount();

    std::string bandAccountNumber_;
    bool isBandAccount_ = false;
    long index_ = 0;
    std::shared_ptr<foundation::Timer> countDownTimer_;
    std::shared_ptr<LumoInputField> phoneNumberInputField_;
    std::shared_ptr<LumoInputField> verificationCodeInputField_;
    std::shared_ptr<kit::View> verificationCodeWrapperView_;
    std::shared_ptr<kit::Label> hintLabel_;
    std::shared_ptr<kit::ProgressHUD> hud_;
    LumoNetworkRequest::Transfer transfer_;
};
