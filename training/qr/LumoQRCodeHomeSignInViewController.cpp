/*
 * Scans codes of any class, signs in or joins, and then shows the result. Hooks sort each scan
 * into the new rule, where the class is learned from the answer, or the old rule, where it comes
 * with the code. Both paths store it in classId, while isJson records whether the scanned payload
 * should be used in its place; signHistoryIsPush reads the two to build the history. Each hook
 * therefore sets isJson before it starts a request, and classId is stored before any screen is
 * pushed.
 */
#include "training/qr/LumoQRCodeHomeSignInViewController.h"

#include "training/qr/LumoManageClassSignHistoryViewController.h"
#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

#include <algorithm>

using foundation::Json;

namespace {

const bool lumoQRCodeHomeSignInViewControllerRegistered
    = (foundation::registerClasses<LumoQRCodeHomeSignInViewController>(), true);

// Takes in both ends: 0, 1 and 2 lead to the introduction, -1 and 3 do not.
bool leadsToIntroduction(long long joinStatus) { return joinStatus >= 0 && joinStatus <= 2; }

} // namespace

LumoQRCodeHomeSignInViewController::~LumoQRCodeHomeSignInViewController()
{
    // Pairs with addObserver() in viewDidLoad; the loop after it ends the requests still under
    // way, as their answers would have no screen to update.
    removeKVO();
    for (const auto& transfer : transfers_)
        if (transfer)
            transfer->cancel();
}

void LumoQRCodeHomeSignInViewController::keep(std::shared_ptr<net::Transfer> transfer)
{
    // Null means that the address was refused and nothing was sent.
    if (!transfer)
        return;
    // Ended transfers are cleared out before the new one goes in, so the list holds little more
    // than what can still be cancelled.
    std::erase_if(transfers_, [](const auto& kept) { return !kept || kept->isFinished() || kept->isCancelled(); });
    transfers_.push_back(std::move(transfer));
}

void LumoQRCodeHomeSignInViewController::viewDidLoad()
{
    (void)lumoQRCodeHomeSignInViewControllerRegistered;
    LumoQRCodeSignInViewController::viewDidLoad();
    setIsLocation(true);
    addObserver();
}

void LumoQRCodeHomeSignInViewController::viewDidAppear(bool animated)
{
    LumoQRCodeSignInViewController::viewDidAppear(animated);
    starScanningAnimation();
    startRunning();
    // Assigning again on a later appearance just replaces the same three hooks.
    setHooks();
}

void LumoQRCodeHomeSignInViewController::setHooks()
{
    // The hooks belong to the scanner, so they capture it weakly; otherwise it would own itself
    // and its destructor, with the cancelling in it, would never run.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<LumoQRCodeHomeSignInViewController>(weak.lock()); };
    newRuleRequest = [self](const std::string& urlString) {
        if (auto scanner = self()) {
            // Must be cleared for a scan that is not JSON: if qrJSONModel still held an earlier
            // payload, signHistoryIsPush would show that payload's class instead of the one just
            // scanned.
            scanner->isJson = false;
            scanner->updateUIWithURLString(urlString);
        }
    };
    oldRuleJsonFormat = [self](const std::shared_ptr<LumoQRCodeSignInJSONModel>& payload) {
        auto scanner = self();
        if (!scanner || !payload)
            return;
        scanner->isJson = true;
        // A payload without otherParams yields an empty text, which the old-rule overload turns
        // into the default message instead of a request.
        const std::string theClass = payload->otherParams ? payload->otherParams->classId.str() : std::string();
        scanner->updateUIWithURLString(payload->rqUrl.str(), theClass, getQRCodeTypeForObjectType(payload->objType.str()));
    };
    oldRuleHttpFormat = [self](const std::string& urlString, const std::string& classIdText, unsigned long type) {
        if (auto scanner = self()) {
            scanner->isJson = false;
            scanner->updateUIWithURLString(urlString, classIdText, type);
        }
    };
}

devices::Coordinate LumoQRCodeHomeSignInViewController::coordinate() const
{
    return location() ? location()->coordinate : devices::Coordinate{};
}

void LumoQRCodeHomeSignInViewController::pushJoinedIntroduction(const foundation::Number& theClassId)
{
    // The introduction screen is made from its class name and a JSON of properties, so this code
    // needs no header of it; the keys must match what that screen reads.
    push(LumoScreenMakers::makeScreen(kIntroductionClassName, Json{{"classId", theClassId.toJson()}, {"isJoinedSuccess", true}}));
}

// --- New rule -----------------------------------------------------------------------------------

void LumoQRCodeHomeSignInViewController::updateUIWithURLString(const std::string& urlString)
{
    addActivityIndicatorViewWithRect(boxRect(), boxView().get());
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The weak capture lets the screen be destroyed while the request runs; the destructor then
    // cancels it.
    keep(requestClassSignInURLString(urlString, [weak](bool success, const std::string& message, const Json& answer) {
        auto scanner = std::static_pointer_cast<LumoQRCodeHomeSignInViewController>(weak.lock());
        if (!scanner)
            return;
        removeActivityIndicatorViewWithParentView(scanner->boxView().get());
        if (!success) {
            scanner->showErrorWithMessage(message);
            return;
        }
        const foundation::JsonReader reader(answer);
        const auto result = reader["result"];
        // Stored before `type` is examined because both branches below depend on it: the history
        // is built from classId, and so is the introduction.
        scanner->classId = result["params"]["classId"].integerValue();
        const std::string type = result["type"].stringValue();
        if (type == LumoQRCodeSignInJSONModel::kObjectTypeClassSignIn) {
            // Under the new rule the history item appears only now, since before the answer there
            // was no class for it to open.
            scanner->addNavigationItemWithIsRight(true, {static_cast<long>(kHistoryItemType)});
            scanner->signHistoryIsPush(false);
        } else if (type == LumoQRCodeSignInJSONModel::kObjectTypeJoinClass
            && leadsToIntroduction(result["params"]["joinStatus"].integerValue())) {
            scanner->pushJoinedIntroduction(scanner->classId);
        }
    }));
}

// --- Old rule -----------------------------------------------------------------------------------

void LumoQRCodeHomeSignInViewController::updateUIWithURLString(
    const std::string& urlString, const std::string& classIdText, unsigned long objType)
{
    // Other code types end here without a message, and leave classId and the bar item as they
    // were.
    if (objType != kQRCodeTypeClassSignIn)
        return;
    if (classIdText.empty()) {
        // Without a class the request has nothing to sign in to.
        showErrorWithMessage(kDefaultMessage);
        return;
    }
    // Here the class is known from the code, so the item and classId are set before sending, and
    // the history can be opened even when the sign-in is refused.
    addNavigationItemWithIsRight(true, {static_cast<long>(kHistoryItemType)});
    const Json text = classIdText;
    // The number is for the history; the request below still sends the class text exactly as it
    // was passed in.
    classId = foundation::JsonReader(text).integerValue();
    addActivityIndicatorViewWithRect(boxRect(), boxView().get());
    // Spaces are taken out of a copy, since the parameter is const; the origin check later sees
    // the shortened address.
    std::string address = urlString;
    std::erase(address, ' ');
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    keep(requestClassSignInWithURLString(address, classIdText, coordinate(), [weak](bool success, const std::string& message) {
        auto scanner = std::static_pointer_cast<LumoQRCodeHomeSignInViewController>(weak.lock());
        if (!scanner)
            return;
        removeActivityIndicatorViewWithParentView(scanner->boxView().get());
        if (success)
            scanner->signHistoryIsPush(false);
        else
            scanner->showErrorWithMessage(message);
    }));
}

// --- History, bar item, alert -------------------------------------------------------------------

void LumoQRCodeHomeSignInViewController::signHistoryIsPush(bool isPush)
{
    if (isPush) {
        // The payload wins only when the last scan was JSON and a payload is held; in all other
        // cases classId decides.
        const foundation::Number theClass = isJson && qrJSONModel ? foundation::Number(qrJSONModel->classIdValue()) : classId;
        push(LumoManageClassSignHistoryViewController::initWithClassId(theClass, 1));
        return;
    }
    // The result form takes a payload rather than a number, so a scan without one gets a fresh
    // model to carry the class. A scanned payload is passed on as the same shared object, not as a
    // copy.
    auto payload = isJson && qrJSONModel ? qrJSONModel : LumoQRCodeSignInJSONModel::initNew();
    // Writes only to the fresh model, never to a scanned payload, and counts on initNew() having
    // filled otherParams. A classId of 57 is written as the text "57".
    if (!isJson || !qrJSONModel)
        payload->otherParams->classId = foundation::JsonReader(classId.toJson()).stringValue();
    push(LumoManageClassSignHistoryViewController::initWithQRCodeJSONModel(payload));
}

void LumoQRCodeHomeSignInViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kHistoryItemType)
        signHistoryIsPush(true);
}

void LumoQRCodeHomeSignInViewController::alertViewClickedButtonAtIndex(long index)
{
    removeActivityIndicatorViewWithParentView(boxView().get());
    // Index 1 closes the scanner, and returning at once keeps the scan from being restarted on a
    // screen that is going away.
    if (index == 1) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    starScanningAnimation();
    startRunning();
}
