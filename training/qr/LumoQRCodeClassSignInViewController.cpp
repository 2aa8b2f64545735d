/*
 * Signs the user in to one fixed class from whatever the base scanner reads. Three hooks, set when
 * the screen appears, lead a scanned code into one of two updateUIWithURLString overloads, which
 * borrow their requests from the home scanner. An answer either pushes the class's history, pushes
 * the joined introduction or raises an error alert, whose buttons resume scanning or leave.
 * classId must be set before scanning starts, since the hooks, both requests' follow-up screens
 * and the bar item read it.
 */
#include "training/qr/LumoQRCodeClassSignInViewController.h"

#include "training/qr/LumoManageClassSignHistoryViewController.h"
#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

using foundation::Json;

namespace {

// The comma expression registers the class during static initialisation and then yields true; the
// bool exists only to carry that side effect.
const bool lumoQRCodeClassSignInViewControllerRegistered
    = (foundation::registerClasses<LumoQRCodeClassSignInViewController>(), true);

} // namespace

LumoQRCodeClassSignInViewController::~LumoQRCodeClassSignInViewController()
{
    // Undoes the addObserver() of viewDidLoad. The answer handlers hold only weak pointers, which
    // can no longer be locked here, so an answer arriving during teardown finds no scanner to act
    // on.
    removeKVO();
    for (const auto& transfer : transfers_)
        if (transfer)
            transfer->cancel();
}

std::shared_ptr<LumoQRCodeClassSignInViewController> LumoQRCodeClassSignInViewController::initWithClassId(
    const foundation::Number& classId)
{
    (void)lumoQRCodeClassSignInViewControllerRegistered;
    // Must be owned by a shared_ptr: setHooks() and both requests call weak_from_this(), which
    // would give an empty pointer for an object created any other way.
    auto scanner = std::make_shared<LumoQRCodeClassSignInViewController>();
    scanner->classId = classId;
    return scanner;
}

void LumoQRCodeClassSignInViewController::keep(std::shared_ptr<net::Transfer> transfer)
{
    // A refused address gives a null transfer, and its response has already run by then, so there
    // is nothing to keep.
    if (!transfer)
        return;
    // Dropping ended transfers on each addition keeps the list from growing with every scan; what
    // stays is still running and can be cancelled by the destructor.
    std::erase_if(transfers_, [](const auto& kept) { return !kept || kept->isFinished() || kept->isCancelled(); });
    transfers_.push_back(std::move(transfer));
}

std::string LumoQRCodeClassSignInViewController::classIdText() const
{
    return foundation::JsonReader(classId.toJson()).stringValue();
}

void LumoQRCodeClassSignInViewController::viewDidLoad()
{
    LumoQRCodeSignInViewController::viewDidLoad();
    addObserver();
    setIsLocation(true);
    addNavigationItemWithIsRight(true, {static_cast<long>(kHistoryItemType)});
}

void LumoQRCodeClassSignInViewController::viewDidAppear(bool animated)
{
    LumoQRCodeSignInViewController::viewDidAppear(animated);
    starScanningAnimation();
    startRunning();
    // Each appearance assigns the three hooks anew, which replaces the earlier ones, so coming
    // back from the history does not make a scan run twice.
    setHooks();
}

void LumoQRCodeClassSignInViewController::setHooks()
{
    // The hooks are stored in the scanner itself; a strong pointer captured here would form a
    // cycle and the scanner would never be destroyed.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<LumoQRCodeClassSignInViewController>(weak.lock()); };
    newRuleRequest = [self](const std::string& urlString) {
        if (auto scanner = self())
            scanner->updateUIWithURLString(urlString);
    };
    oldRuleJsonFormat = [self](const std::shared_ptr<LumoQRCodeSignInJSONModel>& payload) {
        auto scanner = self();
        if (!scanner || !payload)
            return;
        // A payload of another class is not this scanner's to sign in.
        const bool namesClass = payload->otherParams && !payload->otherParams->classId.empty();
        // With classId 12, a payload naming "15" stops here, while one naming "12" or no class at
        // all goes on.
        if (namesClass && payload->classIdValue() != scanner->classId.longLongValue()) {
            scanner->showErrorWithMessage(kDefaultMessage);
            return;
        }
        // Sends the scanner's own class rather than the payload's text, which also covers a
        // payload that names none.
        scanner->updateUIWithURLString(
            payload->rqUrl.str(), scanner->classIdText(), getQRCodeTypeForObjectType(payload->objType.str()));
    };
    oldRuleHttpFormat = [self](const std::string& urlString, const std::string& classIdText, unsigned long type) {
        if (auto scanner = self())
            scanner->updateUIWithURLString(urlString, classIdText, type);
    };
}

void LumoQRCodeClassSignInViewController::updateUIWithURLString(const std::string& urlString)
{
    addActivityIndicatorViewWithRect(boxRect(), boxView().get());
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // For a refused address the handler runs inside this call, before keep() is reached, so it
    // must not count on the transfer being stored.
    keep(LumoQRCodeHomeSignInViewController::requestClassSignInURLString(
        urlString, [weak](bool success, const std::string& message, const Json& answer) {
            auto scanner = std::static_pointer_cast<LumoQRCodeClassSignInViewController>(weak.lock());
            if (!scanner)
                return;
            // Comes before the outcome is looked at, so that the indicator goes away on failure as
            // well as on success.
            removeActivityIndicatorViewWithParentView(scanner->boxView().get());
            if (!success) {
                scanner->showErrorWithMessage(message);
                return;
            }
            const foundation::JsonReader reader(answer);
            const auto result = reader["result"];
            const std::string type = result["type"].stringValue();
            const long long joinStatus = result["params"]["joinStatus"].integerValue();
            // `type` tells what the scanned code did: a sign-in leads to the history, a join to
            // the introduction, and the latter only for a joinStatus from 0 to 2.
            if (type == LumoQRCodeSignInJSONModel::kObjectTypeClassSignIn) {
                scanner->signInHistoryByType(1);
            } else if (type == LumoQRCodeSignInJSONModel::kObjectTypeJoinClass && joinStatus >= 0 && joinStatus <= 2) {
                scanner->push(LumoScreenMakers::makeScreen(LumoQRCodeHomeSignInViewController::kIntroductionClassName,
                    Json{{"classId", scanner->classId.toJson()}, {"isJoinedSuccess", true}}));
            }
        }));
}

void LumoQRCodeClassSignInViewController::updateUIWithURLString(
    const std::string& urlString, const std::string& theClassIdText, unsigned long objType)
{
    if (objType != kQRCodeTypeClassSignIn)
        return;
    // Tested before the indicator is added, so this early return leaves none behind.
    if (theClassIdText.empty()) {
        showErrorWithMessage(kDefaultMessage);
        return;
    }
    addActivityIndicatorViewWithRect(boxRect(), boxView().get());
    std::string address = urlString;
    // Removes every space, inner ones included, but no other white space: "a b c" becomes "abc".
    std::erase(address, ' ');
    // Until a location is known, a default-constructed coordinate is sent instead; the sign-in
    // does not wait for one.
    const devices::Coordinate coordinate = location() ? location()->coordinate : devices::Coordinate{};
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    keep(LumoQRCodeHomeSignInViewController::requestClassSignInWithURLString(
        address, theClassIdText, coordinate, [weak](bool success, const std::string& message) {
            auto scanner = std::static_pointer_cast<LumoQRCodeClassSignInViewController>(weak.lock());
            if (!scanner)
                return;
            removeActivityIndicatorViewWithParentView(scanner->boxView().get());
            if (success)
                scanner->signInHistoryByType(1);
            else
                scanner->showErrorWithMessage(message);
        }));
}

void LumoQRCodeClassSignInViewController::signInHistoryByType(unsigned long type)
{
    // isIBeacon overrides the argument: the bar item's 2 becomes 1 when it is set, and stays 2
    // otherwise.
    push(LumoManageClassSignHistoryViewController::initWithClassId(classId, isIBeacon ? 1 : type));
}

void LumoQRCodeClassSignInViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kHistoryItemType)
        signInHistoryByType(2);
}

void LumoQRCodeClassSignInViewController::alertViewClickedButtonAtIndex(long index)
{
    removeActivityIndicatorViewWithParentView(boxView().get());
    // Button 1 leaves the scanner; any other index falls through and starts the scan again.
    if (index == 1) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    starScanningAnimation();
    startRunning();
}

void LumoQRCodeClassSignInViewController::showScanErrorViewWithMessage(const std::string& message)
{
    presentErrorAlert(message);
}
