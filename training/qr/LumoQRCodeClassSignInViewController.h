#pragma once

// The QR scanner of one training class, opened from the class detail's sign-in button. It signs
// in to its own class by the old rule (JSON payloads and "classId=" addresses) or the new rule,
// and shows the class's sign-in history after a sign-in and from its bar item "签到历史".
//
// A JSON payload that names another class than the scanner's gets the default message and
// nothing is sent. Main thread only.
#include "training/qr/LumoQRCodeHomeSignInViewController.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <string>
#include <vector>

class LumoQRCodeClassSignInViewController : public LumoQRCodeSignInViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoQRCodeClassSignInViewController, "LumoQRCodeClassSignInViewController", LumoQRCodeSignInViewController)
public:
    static constexpr unsigned long kHistoryItemType = LumoQRCodeHomeSignInViewController::kHistoryItemType;

    LumoQRCodeClassSignInViewController() = default;
    ~LumoQRCodeClassSignInViewController() override;
    static std::shared_ptr<LumoQRCodeClassSignInViewController> initWithClassId(const foundation::Number& classId);

    foundation::Number classId;
    bool isIBeacon = false;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void updateUIWithURLString(const std::string& urlString);
    void updateUIWithURLString(const std::string& urlString, const std::string& classIdText, unsigned long objType);
    // The history in its list form: back type 1 when reached by beacon, else the given one.
    void signInHistoryByType(unsigned long type);
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void alertViewClickedButtonAtIndex(long index) override;
    // The error alert, also for an empty message.
    void showScanErrorViewWithMessage(const std::string& message);

private:
    void setHooks();
    void keep(std::shared_ptr<net::Transfer> transfer);
    std::string classIdText() const;

    std::vector<std::shared_ptr<net::Transfer>> transfers_;
};
