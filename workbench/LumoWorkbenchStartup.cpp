/*
 * Registers the workbench's screen classes with the reflection registry and installs the clock-in
 * form's geocoding, as a side effect of initialising one namespace-scope constant. The work runs
 * once, during this translation unit's dynamic initialisation, and registered() reports the
 * result.
 */
#include "workbench/LumoWorkbenchStartup.h"

#include "workbench/LumoBaseWorkbenchSearchViewController.h"
#include "workbench/LumoBaseWorkbenchSegmentedPageViewController.h"
#include "workbench/LumoWorkbenchModuleViewController.h"
#include "workbench/LumoWorkbenchSignInClockViewController.h"
#include "workbench/LumoWorkbenchSignInHistoryViewController.h"
#include "workbench/LumoWorkbenchViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

// Initialisation order between translation units is unspecified, so another static initialiser
// must not count on these classes being registered yet.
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
    LumoWorkbenchSignInClockViewController::installFormGeocoding();
    return true;
}();

} // namespace

// Gives true once the initialiser above has run; a call made earlier during static initialisation
// would read the zero-initialised false.
bool LumoWorkbenchStartup::registered() { return lumoWorkbenchScreensRegistered; }
