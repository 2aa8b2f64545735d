// Registers the report screens by class name and fills the makers through which the workbench
// pages and lists open them.
#include "workbench/reports/LumoWorkbenchReportStartup.h"

#include "workbench/reports/LumoWorkbenchEditorReportViewController.h"
#include "workbench/reports/LumoWorkbenchMyReceiveViewController.h"
#include "workbench/reports/LumoWorkbenchReportDetailsViewController.h"
#include "workbench/LumoWorkbenchReportScreens.h"
#include "workbench/reports/LumoWorkbenchSendReportViewController.h"
#include "workbench/reports/LumoWorkbenchSendTaskViewController.h"

#include "platform/foundation/values/Class.h"

namespace {

// The lambda is called on the spot, so registration runs once, as part of the program's static
// initialization. The constant exists to give that call a place and to let registered() refer to
// it.
const bool lumoWorkbenchReportScreensInstalled = [] {
    foundation::registerClasses<LumoWorkbenchSendReportViewController, LumoWorkbenchSendTaskViewController,
        LumoWorkbenchEditorReportViewController, LumoWorkbenchMyReceiveViewController,
        LumoWorkbenchReportDetailsViewController>();
    // The makers are gathered locally and handed over together at the end, so no half-filled set
    // is installed.
    LumoWorkbenchReportScreens::Makers makers;
    makers.sendReport = [](const std::string& title, long long type,
                            std::function<void(const foundation::Json&)> sendReportSuccess) {
        // The success block is attached while the concrete type is known; the caller gets only a
        // kit::ViewController.
        auto screen = LumoWorkbenchSendReportViewController::initWithTitle(title, type);
        screen->sendReportSuccess = std::move(sendReportSuccess);
        return std::static_pointer_cast<kit::ViewController>(screen);
    };
    makers.sendTask = [](const std::string& title, const LumoWorkbenchReportScreens::Item& item) {
        // The cast gives the lambda the base pointer as its return type.
        return std::static_pointer_cast<kit::ViewController>(LumoWorkbenchSendTaskViewController::initWithTitle(title, item));
    };
    makers.sentDetails = [](long long type, const LumoWorkbenchReportScreens::Item& item,
                             std::weak_ptr<LumoWorkbenchReportDetailsViewControllerDelegate> delegate) {
        auto screen = LumoWorkbenchReportDetailsViewController::initWithWorkbenchType(type, item);
        // The delegate stays weak all the way, so the screen doesn't keep the list that opened it
        // alive.
        screen->setDelegate(std::move(delegate));
        return std::static_pointer_cast<kit::ViewController>(screen);
    };
    makers.receivedDetails = [](long long type, const LumoWorkbenchReportScreens::Item& item) {
        return std::static_pointer_cast<kit::ViewController>(
            LumoWorkbenchMyReceiveViewController::initWithWorkbenchType(type, item));
    };
    LumoWorkbenchReportScreens::setMakers(std::move(makers));
    return true;
}();

} // namespace

// Until the initializer above has run, this reads the constant's zero-initialized value, false;
// that can happen when it is called from another file's static initialization.
bool LumoWorkbenchReportStartup::registered() { return lumoWorkbenchReportScreensInstalled; }
