#pragma once

// The trial sign-in: a mobile number and an SMS code open a trial account (quick login), whose
// session is stored like any login before the client starts. In trial mode it is the root of a
// presented navigation stack; in registration mode it is pushed.
//
// What it guarantees:
// - Nothing is sent unless the mobile is 11 digits (and, for the login, the code is filled); a
//   mobile with any non-digit shows "请输入有效的手机号码" on both buttons.
// - A code answer without a true flag only hides the overlay; a true one starts the countdown.
// - An answer without a result object completes nothing: the overlay hides, the session stays,
//   the msg shows. An accepted one runs the login completion of the other logins (the session
//   archived through the session record, the caches emptied when another user signs in).
// - Outside the Kestrum edition the session is archived only after the trial organisation's
//   first page has loaded, so a failed load leaves no half sign-in behind.
#include "foundations/login/LumoBaseLoginRegisterController.h"
#include "foundations/login/LumoInputField.h"
#include "login/UserRegistrationInfo.h"

#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <optional>

class LumoRegisterViewController : public LumoBaseLoginRegisterController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoRegisterViewController, "LumoRegisterViewController", LumoBaseLoginRegisterController)
public:
    static constexpr double kRequestDelay = 0.618;
    static constexpr const char* kCheckServiceCode = "0";
    static constexpr const char* kTrialNotice = "试用是短期的使用，如果你有账号请返回输入ID号进入";

    LumoRegisterViewController() = default;
    // Trial mode.
    static std::shared_ptr<LumoRegisterViewController> initKestrumTryEntrance();
    static std::shared_ptr<LumoRegisterViewController> initLumoTryEntrance() { return initKestrumTryEntrance(); }

    bool isTry() const { return isTry_; }
    void setIsTry(bool isTry) { isTry_ = isTry; }

    void viewDidLoad() override;
    void loginButtonTapped() override;
    // The SMS code button.
    void getVerificationCode();
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

    void textFieldDidBeginEditing(kit::TextField&) override {}
    void textFieldDidEndEditing(kit::TextField&) override {}

    const std::shared_ptr<LumoInputField>& phoneNumberInputField() const { return phoneNumberInputField_; }
    const std::shared_ptr<LumoInputField>& verificationCodeInputField() const { return verificationCodeInputField_; }
    const std::shared_ptr<kit::View>& verificationCodeWrapperView() const { return verificationCodeWrapperView_; }
    const std::shared_ptr<kit::Button>& mainButton() const { return mainButton_; }
    const std::optional<UserRegistrationInfo>& UserRegistInfo() const { return userRegistInfo_; }

private:
    void kestrumView();
    void initThe();
    void ticView();
    void quickLogin(const std::shared_ptr<kit::ProgressHUD>& hud);
    void loginAnswered(const std::shared_ptr<kit::ProgressHUD>& hud, const foundation::Json& answer);

    bool isTry_ = false;
    foundation::Number previousUserId_;
    std::shared_ptr<LumoInputField> phoneNumberInputField_;
    std::shared_ptr<LumoInputField> verificationCodeInputField_;
    std::shared_ptr<kit::View> verificationCodeWrapperView_;
    std::shared_ptr<kit::Button> mainButton_;
    std::optional<UserRegistrationInfo> userRegistInfo_;
};
