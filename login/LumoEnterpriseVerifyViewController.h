#pragma once

// The organisation step in front of the login tabs: the user types the enterprise ID (the
// application code), the screen loads that organisation's first page and then pushes the login
// tabs. In the Kestrum edition a school chooser field stands in for the text field.
//
// What it guarantees:
// - Typing anything but ASCII letters, digits and white space, or more than 16 characters,
//   empties the whole field at once.
// - "下一步" trims the entry, checks it (empty, under 2, over 15, characters) and sends
//   nothing unless every check passes; the first-page request leaves 0.618 s after the tap
//   under an overlay that stays until the answer.
// - Only a loaded first page stores the code as the application code; a failure hides the
//   overlay and keeps the entry for correcting.
// - With a stored code and isLogout the login tabs are pushed at once without animation.
// - The main button is repainted in the theme colour whenever the theme changes.
#include "foundations/login/LumoBaseLoginRegisterController.h"
#include "foundations/login/LumoInputField.h"
#include "login/LumoChooseSchoolViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>

class LumoEnterpriseVerifyViewController : public LumoBaseLoginRegisterController,
                                           public LumoChooseSchoolViewControllerDelegate {
    LUMO_OBJECT_WITH_BASE(LumoEnterpriseVerifyViewController, "LumoEnterpriseVerifyViewController",
        LumoBaseLoginRegisterController)
public:
    static constexpr double kRequestDelay = 0.618;
    static constexpr int kMaxTypedLength = 16;
    static constexpr const char* kNextTitle = "下一步";
    static constexpr const char* kChooseSchoolText = "请选择大学";
    // The organisation whose first page opens the trial.
    static constexpr const char* kTrialCode = "_QVTY01_";
    static constexpr const char* kKestrumTrialCode = "lumokx";

    LumoEnterpriseVerifyViewController() = default;
    ~LumoEnterpriseVerifyViewController() override;

    bool isLogout() const { return isLogout_; }
    // Read only when the view loads.
    void setIsLogout(bool isLogout) { isLogout_ = isLogout; }

    void viewDidLoad() override;
    void loginButtonTapped() override;
    // The input filter of the enterprise ID field.
    void textFieldDidChange(kit::TextField& field);
    // Pushes the login tabs without animation.
    void goToLogin();
    // Kestrum: the school list, with this screen as its delegate.
    void clickToChooseSchool();
    // Repaints the main button in the theme colour.
    void initThe();
    // The trial path: loads the trial organisation's first page, then pushes the trial screen.
    void loginBackTapped();

    bool answers(Operation operation) const override { return operation == Operation::SchoolNameAndCode; }
    void chooseSchoolViewController(LumoChooseSchoolViewController& screen, const foundation::Text& schoolName,
        const foundation::Text& schoolCode) override;

    // This screen never lifts its page.
    void textFieldDidBeginEditing(kit::TextField&) override {}
    void textFieldDidEndEditing(kit::TextField&) override {}

    const std::shared_ptr<LumoInputField>& enterpriseIDInputField() const { return enterpriseIDInputField_; }
    const std::shared_ptr<kit::ImageView>& schoolNameInputField() const { return schoolNameInputField_; }
    const std::shared_ptr<kit::Label>& schoolTextLabel() const { return schoolTextLabel_; }
    const foundation::Text& schoolName() const { return schoolName_; }
    const foundation::Text& schoolCode() const { return schoolCode_; }
    const std::shared_ptr<kit::Button>& loginView() const { return loginView_; }

    // Accepts the whole text as typed so far.
    static bool passesFilter(const std::string& text);
    // The refusal text for a trimmed entry; nullptr when it may be sent.
    static const char* refusalOf(const std::string& trimmed);

private:
    void buildEnterpriseRow();
    void buildSchoolRow();
    void requestFirstPage(const foundation::Text& code, const std::shared_ptr<kit::ProgressHUD>& hud);

    bool isLogout_ = false;
    std::shared_ptr<LumoInputField> enterpriseIDInputField_;
    std::shared_ptr<kit::ImageView> schoolNameInputField_;
    std::shared_ptr<kit::Label> schoolTextLabel_;
    foundation::Text schoolName_;
    foundation::Text schoolCode_;
    std::shared_ptr<kit::Button> loginView_;
    std::shared_ptr<kit::View> bottomView_;
    foundation::NotificationCenter::Token themeToken_{};
};
