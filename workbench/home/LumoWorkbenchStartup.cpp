/*
 * Registers the workbench screens with the reflection registry, so they can be made by class name,
 * and installs the sign-in clock's form geocoding. Both happen in the initialiser of one constant,
 * which registered() returns. Calling that method also gives other code a reference to this file,
 * which a linker needs before it takes an object out of a static library.
 */
#include "workbench/home/LumoWorkbenchStartup.h"

#include "workbench/lists/LumoBaseWorkbenchSearchViewController.h"
#include "workbench/lists/LumoBaseWorkbenchSegmentedPageViewController.h"
#include "workbench/home/LumoWorkbenchModuleViewController.h"
#include "workbench/signin/LumoWorkbenchSignInClockViewController.h"
#include "workbench/lists/LumoWorkbenchSignInHistoryViewController.h"
#include "workbench/home/LumoWorkbenchViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

// C++ leaves the order of such initialisers between source files open, so nothing in here may rely
// on another file's dynamically initialised globals.
const bool lumoWorkbenchScreensRegistered = [] {
    foundation::registerClasses<LumoWorkbenchViewController, LumoBaseWorkbenchModuleViewController,
        LumoWorkbenchModuleViewController, LumoBaseWorkbenchSearchViewController, LumoWorkbenchMyReceivedViewController,
        LumoWorkbenchMySentViewController, LumoWorkbenWeekStatisticsViewController,
        LumoWorkbenchMonthStatisticsViewController, LumoWorkbenchAllStatisticsViewController,
        LumoBaseWorkbenchSegmentedPageViewController, LumoWorkbenchStoreViewController,
        LumoWorkbenchStorePatrolViewController, LumoWorkbenchSalesViewController,
        LumoWorkbenchRegularMeetingViewController, LumoWorkbenchReportViewController, LumoWorkbenchSignInViewController,
        LumoWorkbenStatisticsViewController, LumoWorkbenchChooseLocationViewController,
        LumoWorkbenchSignInHistoryViewController, LumoWorkbenchSignInClockViewController>();
    // Shares the initialiser with the registration, so a true flag stands for both steps.
    LumoWorkbenchSignInClockViewController::installFormGeocoding();
    return true;
}();

} // namespace

bool LumoWorkbenchStartup::registered() { return lumoWorkbenchScreensRegistered; }
