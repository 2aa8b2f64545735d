#pragma once

// The password login page: an account row, a password row, the main button "登录" and, in the
// standard layout, the "忘记密码？" link. One page of a login tab container.
//
// What it guarantees:
// - The checks run in a fixed order and stop at the first that fails, with its toast; nothing
//   is sent until all pass: account, password ("请输入账号密码"), then in the Kestrum edition a
//   chosen school ("请选择学校").
// - The request is a JSON POST of login/mnp with the organisation pair chosen from the first
//   page; a refusal, a time-out or no network keep the page and its texts, overlay hidden.
// - An accepted answer runs the login completion (LumoLoginCompletion) against the user that
//   was signed in when the page was built.
// - The page pre-fills the account with the session's user name when the session has a mobile.
#include "foundations/login/LumoInputField.h"
#include "login/LumoBaseLoginViewController.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"

#include <optional>

class LumoLoginViewController : public LumoBaseLoginViewController {
    LUMO_OBJECT_WITH_BASE(LumoLoginViewController, "LumoLoginViewController", LumoBaseLoginViewController)
public:
    static constexpr const char* kLoginTitle = "登录";
    static constexpr const char* kForgetPasswordTitle = "忘记密码？";
    static constexpr const char* kFindPasswordScreen = "LumoFindPasswordViewController";
    static constexpr graphics::Color kLinkColor = graphics::Color::rgb(21, 139, 224);

    LumoLoginViewController() = default;

    void viewDidLoad() override;
    void initLumoView();
    void lumoView();
    void kestrumView();

    std::shared_ptr<LumoInputField> createAccountTextFieldFrame(const kit::Rect& frame);
    std::shared_ptr<LumoInputField> createPasswordTextFieldFrame(const kit::Rect& frame);
    std::shared_ptr<kit::Button> createLoginViewPoint(kit::Point position, kit::Point anchorPoint);

    void loginButtonTapped() override;
    void successCompaneIdAndCompanyValidate();
    // The login completion with this page's previous user.
    void loginWithHUD(const std::shared_ptr<kit::ProgressHUD>& hud, const std::optional<foundation::Json>& json);
    // Pushes the find-password screen when one is registered.
    void forgetPassword();

    const std::shared_ptr<LumoInputField>& accountInputField() const { return accountInputField_; }
    const std::shared_ptr<LumoInputField>& passwordInputField() const { return passwordInputField_; }
    const std::shared_ptr<kit::Button>& LoginView() const { return loginView_; }
    const std::shared_ptr<kit::Button>& forgetPasswordButton() const { return forgetPasswordButton_; }
    // The session's user id when the page was built.
    const foundation::Number& userId() const { return userId_; }

private:
    void layoutRows(double accountTop, bool kestrum);

    std::shared_ptr<LumoInputField> accountInputField_;
    std::shared_ptr<LumoInputField> passwordInputField_;
    std::shared_ptr<kit::Button> loginView_;
    std::shared_ptr<kit::Button> forgetPasswordButton_;
    foundation::Number userId_;
};
