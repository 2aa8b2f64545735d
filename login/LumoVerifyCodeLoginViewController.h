#pragma once

// The verification-code login page: a mobile row, a code row with the "获取验证码" button and
// its countdown, and the main button "登录". One page of a login tab container.
//
// What it guarantees:
// - A code is asked for only in an edition that has its school (Kestrum) and for a mobile of 11
//   digits (the form base's checks); the count goes on while the user is on another tab.
// - The login checks run in a fixed order and stop at the first that fails: mobile present
//   ("请输入账号"), code present ("请输入验证码"), mobile of 11 digits ("请输入有效的手机号码"),
//   then in the Kestrum edition a chosen school ("请选择学校"). Nothing is sent before.
// - The request is a JSON POST of login/mnc with the organisation pair chosen from the first
//   page and the code exactly as typed; an accepted answer runs the login completion against
//   the user signed in when the page was built; failures keep the page, overlay hidden.
// - The page pre-fills the mobile row with the session's mobile.
#include "foundations/login/LumoInputField.h"
#include "login/LumoBaseLoginViewController.h"

#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"

#include <optional>

class LumoVerifyCodeLoginViewController : public LumoBaseLoginViewController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoVerifyCodeLoginViewController, "LumoVerifyCodeLoginViewController", LumoBaseLoginViewController)
public:
    static constexpr const char* kLoginTitle = "登录";
    static constexpr const char* kKestrumTitle = "试用";
    static constexpr kit::Size kCodeButtonSize{98, 36};
    static constexpr double kCodeButtonRightInset = 14.5;

    LumoVerifyCodeLoginViewController() = default;

    long tabNumber() const override { return 1; }

    void viewDidLoad() override;
    void initLumoView();
    void lumoView();
    void kestrumView();

    std::shared_ptr<LumoInputField> createAccountTextFieldFrame(const kit::Rect& frame);
    // The code row: the code field at the frame inside the row (background hidden), the code
    // button at its place, and a hairline along the row's bottom.
    std::shared_ptr<kit::View> createCodeTextFieldFrame(
        const kit::Rect& frame, const kit::Rect& codeInputFrame, const kit::Rect& codeButtonFrame);
    std::shared_ptr<kit::Button> createLoginViewPoint(kit::Point position, kit::Point anchorPoint);

    // The code button's action.
    void requestVerificationCode();
    void loginButtonTapped() override;
    void successCompaneIdAndCompanyValidate();
    void loginWithHUD(const std::shared_ptr<kit::ProgressHUD>& hud, const std::optional<foundation::Json>& json);

    // The back item of the Kestrum layout dismisses the page.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    const std::shared_ptr<LumoInputField>& phoneInputField() const { return phoneInputField_; }
    const std::shared_ptr<LumoInputField>& verificationCodeInputField() const { return verificationCodeInputField_; }
    const std::shared_ptr<kit::View>& verificationCodeWrapperView() const { return verificationCodeWrapperView_; }
    const std::shared_ptr<kit::Button>& mainButton() const { return mainButton_; }
    const std::shared_ptr<kit::ProgressHUD>& hud() const { return hud_; }
    const foundation::Number& userId() const { return userId_; }

private:
    void layoutRows(double phoneTop, bool kestrum);

    std::shared_ptr<LumoInputField> phoneInputField_;
    std::shared_ptr<LumoInputField> verificationCodeInputField_;
    std::shared_ptr<kit::View> verificationCodeWrapperView_;
    std::shared_ptr<kit::Button> mainButton_;
    std::shared_ptr<kit::ProgressHUD> hud_;
    foundation::Number userId_;
};
