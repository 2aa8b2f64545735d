/*
 * Makes the training screens creatable by class name during static initialisation. Screens are
 * registered by type, and those that depend on arguments get maker functions, which read a JSON
 * object and pick the matching initialiser. The registration hangs on one namespace-scope
 * constant, so linking this file in is enough to run it, and registered() reads the same constant.
 */
#include "training/LumoTrainingStartup.h"

#include "training/LumoAllManageClassViewController.h"
#include "training/LumoBaseManageClassViewController.h"
#include "training/LumoMainManageClassViewController.h"
#include "training/LumoManageClassDetailViewController.h"
#include "training/LumoManageClassInfoViewController.h"
#include "training/LumoManageClassModuleViewController.h"
#include "training/LumoManageClassSearchDetailsViewController.h"
#include "training/LumoManageClassSearchViewController.h"
#include "training/LumoManageClassStatisticsViewController.h"
#include "training/LumoMyManageClassViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"

namespace {

// {}: a new, empty search page.
std::shared_ptr<kit::ViewController> makeClassSearch(const foundation::Json&)
{
    return std::make_shared<LumoManageClassSearchViewController>();
}

// {"classId"}: the detail pushed from a list or a push message; with "isIBeacon": true the form
// a beacon sign-in presents; a scanned QR payload (with "otherParams") the form the sign-in
// history opens.
std::shared_ptr<kit::ViewController> makeClassDetail(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    // A scanned payload is recognised by its otherParams key alone and passed on whole. The test
    // comes before the other keys are read, so a payload that also holds classId or isIBeacon
    // still opens the QR form.
    if (arguments.is_object() && arguments.contains("otherParams"))
        return LumoManageClassDetailViewController::initWithQRCodeJSONModel(arguments);
    const foundation::Number classId = reader["classId"].number();
    if (!reader["isIBeacon"].boolValue())
        return LumoManageClassDetailViewController::initWithClassId(classId);
    // The flag is set before the detail is returned, so whoever presents it already sees a beacon
    // sign-in.
    auto detail = LumoManageClassDetailViewController::initWithIBeaconClassId(classId);
    detail->isIBeacon = true;
    return detail;
}

// {"classId"}: the introduction; with "isJoinedSuccess": true the form the QR join opens, whose
// back skips the scanner.
std::shared_ptr<kit::ViewController> makeClassIntroduction(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    const foundation::Number classId = reader["classId"].number();
    if (reader["isJoinedSuccess"].boolValue())
        return LumoManageClassInfoViewController::initWithJoinedClassId(classId);
    return LumoManageClassInfoViewController::initWithClassId(classId);
}

// {"classId"}: the class's statistics.
std::shared_ptr<kit::ViewController> makeClassStatistics(const foundation::Json& arguments)
{
    return LumoManageClassStatisticsViewController::initWithClassId(foundation::JsonReader(arguments)["classId"].number());
}

// The lambda runs once, when this constant is initialised; the bool exists to give the
// registration something to initialise.
const bool lumoTrainingScreensRegistered = [] {
    foundation::registerClasses<LumoManageClassModuleViewController, LumoMainManageClassViewController,
        LumoBaseManageClassViewController, LumoMyManageClassViewController, LumoAllManageClassViewController,
        LumoManageClassSearchViewController, LumoManageClassSearchDetailsViewController>();
    LumoTrainingStartup::registerScreenMakers();
    return true;
}();

} // namespace

// The makers are plain functions without state, so a repeated call simply sets the same four pairs
// again.
void LumoTrainingStartup::registerScreenMakers()
{
    LumoScreenMakers::setScreenMaker(kClassSearchClassName, makeClassSearch);
    LumoScreenMakers::setScreenMaker(kClassDetailClassName, makeClassDetail);
    LumoScreenMakers::setScreenMaker(kClassIntroductionClassName, makeClassIntroduction);
    LumoScreenMakers::setScreenMaker("LumoManageClassStatisticsViewController", makeClassStatistics);
}

// A call from another file makes the linker keep this file, and its initialiser with it, when the
// library is linked selectively. Until the initialiser has run the constant is still zero, so a
// call made earlier in static initialisation gets false.
bool LumoTrainingStartup::registered()
{
    return lumoTrainingScreensRegistered;
}
