/*
 * Makes the QR sign-in screens available by class name before main code needs them. The
 * initialiser of one file-level constant registers the classes and installs two makers, each of
 * which reads a JSON dictionary and returns a ready screen. A caller therefore needs only the name
 * and the arguments, not the screen's header.
 */
#include "training/qr/LumoQRCodeStartup.h"

#include "training/qr/LumoManageClassSignHistoryViewController.h"
#include "training/qr/LumoQRCodeClassSignInViewController.h"
#include "training/qr/LumoQRCodeHomeSignInViewController.h"
#include "training/qr/LumoQRCodeWebViewController.h"
#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"

using foundation::Json;

namespace {

// {"classId", "isIBeacon"}.
std::shared_ptr<kit::ViewController> makeClassScanner(const Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    auto scanner = LumoQRCodeClassSignInViewController::initWithClassId(reader["classId"].number());
    scanner->isIBeacon = reader["isIBeacon"].boolValue();
    return scanner;
}

// {"classId", "backType"}: the list form; any other dictionary is a QR payload: the result form.
std::shared_ptr<kit::ViewController> makeHistory(const Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    // The key's presence picks the form, not its value: {"classId": 5, "backType": 0} still gives
    // the list. A negative backType is raised to 0 before the cast, as -1 would wrap to a huge
    // unsigned number.
    if (reader.contains("backType"))
        return LumoManageClassSignHistoryViewController::initWithClassId(
            reader["classId"].number(), static_cast<unsigned long>(std::max(0LL, reader["backType"].integerValue())));
    return LumoManageClassSignHistoryViewController::initWithQRCodeJSONModel(
        LumoQRCodeSignInJSONModel::modelWithDictionary(arguments));
}

const bool lumoQRCodeScreensRegistered = [] {
    foundation::registerClasses<LumoQRCodeSignInViewController, LumoQRCodeHomeSignInViewController,
        LumoQRCodeClassSignInViewController, LumoQRCodeWebViewController, LumoManageClassSignHistoryViewController,
        LumoQRCodeSignInJSONModel, LumoOtherParamsJSONModel, LumoManageClassSignHistoryInfo>();
    LumoScreenMakers::setScreenMaker(LumoQRCodeStartup::kClassScannerClassName, makeClassScanner);
    LumoScreenMakers::setScreenMaker(LumoQRCodeStartup::kHistoryClassName, makeHistory);
    return true;
}();

} // namespace

// Reads false when called from another file's static initialiser that runs before this file's own.
bool LumoQRCodeStartup::registered()
{
    return lumoQRCodeScreensRegistered;
}
