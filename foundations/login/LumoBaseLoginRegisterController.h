#pragma once

// The base of every sign-in, registration and password form: a light grey page, the
// "获取验证码" button and the wide main button in the theme colour, the request of a
// verification code with its 60-second countdown, and the keyboard rules of the forms.
//
// What it guarantees:
// - A code is asked for only for a mobile of exactly 11 digits; nothing is sent otherwise.
// - After an accepted request the code button counts 60s ... 1s once a second on the main run
//   loop and ignores taps, then reads "获取验证码" and takes taps again. A refused or failed
//   request leaves the button ready and only hides the overlay.
// - The countdown does not depend on the screen showing: its timer keeps the screen alive until
//   the count is over, so a screen shown again continues the running count.
// - Only a 480-point-high screen moves the page (up 120 points while a field is edited).
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/text/TextField.h"

#include <functional>
#include <memory>
#include <string>

class LumoBaseLoginRegisterController : public kit::ViewController,
                                        public foundation::Object,
                                        public kit::TextFieldDelegate {
    LUMO_OBJECT(LumoBaseLoginRegisterController)
public:
    static constexpr int kCountDownSeconds = 60;
    static constexpr double kKeyboardShift = 120;
    static constexpr double kShiftingScreenHeight = 480;
    static constexpr graphics::Color kPageColor = graphics::Color::rgb(248, 248, 248);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(204, 204, 204);
    static constexpr const char* kVerifyCodeTitle = "获取验证码";
    static constexpr graphics::Color kHighlightColor = graphics::Color::rgb(21, 139, 224);
    // Where an organisation account is applied for, and the number that opens a trial.
    static constexpr const char* kApplyAddress = "https://apply.example.com/";
    static constexpr const char* kTrialTelephone = "400-000-0000";

    // Takes the answer's result and YES after an accepted code request.
    using VerificationToken = std::function<void(const foundation::Json& result, bool accepted)>;

    LumoBaseLoginRegisterController() = default;

    void viewDidLoad() override;

    // The code button ("获取验证码", black 14-point title, 0.5-point grey border, white, corner
    // radius 5), kept as verifyCodeButton; the action runs on touch-up-inside.
    std::shared_ptr<kit::Button> verificationCodeButtonWithFrame(const kit::Rect& frame, std::function<void()> action);
    // The main button, (screen width - 30) x 44 at the origin in the theme colour with corner
    // radius 4, kept as loginButton; a tap runs loginButtonTapped. Ends editing first.
    std::shared_ptr<kit::Button> loginButtonWithTitle(const std::string& title);
    // What the main button does; nothing here.
    virtual void loginButtonTapped() { }
    // An image view of (screen width - 30) x 55 showing the bundle picture, taking touches,
    // kept as inputCompanyImageView.
    std::shared_ptr<kit::ImageView> backgroundImageViewWithImageName(const std::string& name);

    // The organisation-account hint: a heading and two lines with their quoted parts
    // highlighted; an empty view in the Tarvo edition.
    std::shared_ptr<kit::View> bottomView();
    // The registration row ("快速注册" in the Kestrum edition, else "暂无ID?" and "快速体验"),
    // its button kept as registButton; an empty view in the Tarvo edition.
    std::shared_ptr<kit::View> registerView();
    // Fills the label with the text in the colour, left-aligned in the 12-point system font, the
    // part between the first two ASCII double quotes in RGB 21,139,224.
    static void attributedStyle(kit::Label& label, graphics::Color labelColor, const std::string& text);

    // Checks the mobile, asks for a code and starts the countdown (see the class comment).
    void requestVerificationCodeToPhoneNumber(const std::string& mobile, VerificationToken token = {});
    // One tick of the countdown.
    void countdown();
    // Closes the keyboard of the key window.
    void hideKeyBorad();

    bool textFieldShouldReturn(kit::TextField& field) override;
    void textFieldDidBeginEditing(kit::TextField& field) override;
    void textFieldDidEndEditing(kit::TextField& field) override;
    void touchesBegan(const kit::Touches& touches) override;

    const std::shared_ptr<kit::Button>& verifyCodeButton() const { return verifyCodeButton_; }
    const std::shared_ptr<kit::Button>& loginButton() const { return loginButton_; }
    const std::shared_ptr<kit::ImageView>& inputCompanyImageView() const { return inputCompanyImageView_; }
    const std::shared_ptr<kit::Button>& registButton() const { return registButton_; }
    int CountDownNum() const { return countDownNum_; }
    void setCountDownNum(int count) { countDownNum_ = count; }
    const std::shared_ptr<foundation::Timer>& countDownTimer() const { return countDownTimer_; }
    // Starts the 60-second count on the code button (also after a code request of a subclass).
    void startCountDown();

protected:
    // The overlay of a running request over the navigation stack (or the page), with the label.
    std::shared_ptr<kit::ProgressHUD> showProgress(const std::string& label);
    // The fixed texts go through the localisation lookup with the Chinese text as key.
    static std::string localized(const char* text);
    static void toast(const char* text);
    // The mobile consists of exactly 11 digits.
    static bool isElevenDigits(const std::string& text);

private:
    void shiftPage(double dy);

    std::shared_ptr<kit::Button> verifyCodeButton_;
    std::shared_ptr<kit::Button> loginButton_;
    std::shared_ptr<kit::ImageView> inputCompanyImageView_;
    std::shared_ptr<kit::Button> registButton_;
    int countDownNum_ = 0;
    std::shared_ptr<foundation::Timer> countDownTimer_;
};
