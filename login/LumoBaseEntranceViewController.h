#pragma once

// The first screen of the standard and Kestrum editions: a full-screen picture, the logo and two
// round buttons, "登录" and "试用". What the buttons open is the edition's (the subclasses').
// The navigation bar is hidden while the entrance shows.
//
// What it guarantees:
// - Made by logout (isLogOut), the entrance forwards to its login screen at once, without
//   animation; "登录" forwards without animation as well.
// - The entrance uses the shipped theme colour only, never the organisation's.
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <optional>
#include <string>

class LumoBaseEntranceViewController : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(LumoBaseEntranceViewController)
public:
    static constexpr double kButtonRadius = 23;
    static constexpr double kButtonHeight = 46;
    static constexpr double kButtonInset = 37;

    LumoBaseEntranceViewController() = default;
    // Made by logout: initLumo and initKestrum.
    void initLumo() { isLogOut_ = true; }
    void initKestrum() { isLogOut_ = true; }
    bool isLogOut() const { return isLogOut_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // "登录": forwards without animation.
    void login() { isLogOut(true); }
    // "试用".
    void tryOut() { getFirstPage(); }
    // The edition's login screen; animated when the flag is false.
    virtual void isLogOut(bool /*flag*/) {}
    // The edition's trial.
    virtual void getFirstPage() {}

    const std::shared_ptr<kit::Button>& loginButton() const { return loginButton_; }
    const std::shared_ptr<kit::Button>& tryButton() const { return tryButton_; }

    // The shipped theme colour of the local settings.
    static graphics::Color localThemeColor();

protected:
    void createUILayout();
    void addBackgroundImageView();
    std::shared_ptr<kit::Button> createEntranceButtonForTitle(const char* title, void (LumoBaseEntranceViewController::*action)(),
        double radius, graphics::Color norColor, std::optional<graphics::Color> preColor, graphics::Color titleColor,
        graphics::Color hTitleColor);

private:
    bool isLogOut_ = false;
    std::shared_ptr<kit::ImageView> logo_;
    std::shared_ptr<kit::Button> loginButton_;
    std::shared_ptr<kit::Button> tryButton_;
};
