#pragma once

// The QR scanner of the study page: it serves any class, whose id comes from the code or from the
// service's answer. It signs in by the new rule (the scanned address as it is) or the old rule
// (the address with the class, user and position added), joins by a new-rule join code, and
// after a sign-in shows the class's history in its result form.
//
// The two sign-in requests (also used by the class scanner) are class operations here.
// Safe forms:
// - Both go only to the service's own origin (scheme, host and port of the configured server
//   address): a code naming another origin gets the default message and nothing is sent, so the
//   access token, the user id and the position never leave for other hosts.
// - Neither sets the access token itself: the client's token hook adds it for the service's
//   origins alone, and drops it on a redirect elsewhere.
// - The old rule's address is built with the URL builder: class id, user id, position and
//   address percent-encoded as query values, joined with "?" or "&" as the address needs.
// - A JSON payload without a class id gets the default message.
// Main thread only.
#include "training/qr/LumoQRCodeSignInViewController.h"

#include "platform/devices/location/Location.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/net/Request.h"
#include "platform/net/Transfer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoQRCodeHomeSignInViewController : public LumoQRCodeSignInViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoQRCodeHomeSignInViewController, "LumoQRCodeHomeSignInViewController", LumoQRCodeSignInViewController)
public:
    static constexpr unsigned long kHistoryItemType = 34;
    static constexpr const char* kSignSuccessIconName = "sign_success";
    static constexpr const char* kIntroductionClassName = "LumoManageClassInfoViewController";
    static constexpr double kNewRuleTimeout = 40;

    using OldRuleResponse = std::function<void(bool success, const std::string& message)>;
    using NewRuleResponse = std::function<void(bool success, const std::string& message, const foundation::Json& answer)>;

    LumoQRCodeHomeSignInViewController() = default;
    ~LumoQRCodeHomeSignInViewController() override;

    foundation::Number classId;
    bool isJson = false;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The new rule: the scanned address, as it is.
    void updateUIWithURLString(const std::string& urlString);
    // The old rule; only QR code type 1 does anything.
    void updateUIWithURLString(const std::string& urlString, const std::string& classIdText, unsigned long objType);
    // The history: the list form (YES, from the bar item) or the result form (NO, after a sign-in).
    void signHistoryIsPush(bool isPush);
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void alertViewClickedButtonAtIndex(long index) override;

    // --- The sign-in requests --------------------------------------------------------------------
    // Whether the address is of the service's own origin.
    static bool isServiceAddress(const std::string& urlString);
    // The old rule's GET: the address with classId, userId, location ("%f,%f") and an empty
    // address added as query values, the platform's default time-out. Nothing for an address
    // that is empty, not an address, or of another origin.
    static std::optional<net::Request> makeOldRuleRequest(const std::string& urlString, const std::string& classIdText,
        const std::string& userIdText, const devices::Coordinate& coordinate);
    // The new rule's GET of the address as it is, with a 40-second time-out. Nothing for an
    // address that is not one or of another origin.
    static std::optional<net::Request> makeNewRuleRequest(const std::string& urlString);
    // How an answer reads: success, the message to show, and (new rule) the decoded answer, or
    // {"error": ...} when it could not be read.
    struct SignInOutcome {
        bool success = false;
        std::string message;
        foundation::Json answer = foundation::Json::object();
    };
    // Old rule: the body read as JSON whatever its type; `flag` true succeeds with `msg`.
    static SignInOutcome readOldRuleAnswer(const net::Response& response);
    // New rule: only "application/json" and "text/html" bodies holding a dictionary are read.
    static SignInOutcome readNewRuleAnswer(const net::Response& response);
    // Send them; the response comes on the main loop (at once for a refused address). The
    // transfer is null when nothing was sent.
    static std::shared_ptr<net::Transfer> requestClassSignInWithURLString(const std::string& urlString,
        const std::string& classIdText, const devices::Coordinate& coordinate, OldRuleResponse response);
    static std::shared_ptr<net::Transfer> requestClassSignInURLString(
        const std::string& urlString, NewRuleResponse qrCodeesponse);

protected:
    // Keeps a request to cancel it when the screen goes.
    void keep(std::shared_ptr<net::Transfer> transfer);
    // The class introduction in its joined form, by name.
    void pushJoinedIntroduction(const foundation::Number& theClassId);
    devices::Coordinate coordinate() const;

private:
    void setHooks();

    std::vector<std::shared_ptr<net::Transfer>> transfers_;
};
