#include "training/LumoTrainingStartup.h"

#include "training/LumoAllManageClassViewController.h"
#include "training/LumoBaseManageClassViewController.h"
#include "training/LumoMainManageClassViewController.h"
#include "training/LumoManageClassModuleViewController.h"
#include "training/LumoManageClassSearchDetailsViewController.h"
#include "training/LumoManageClassSearchViewController.h"
#include "training/LumoMyManageClassViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Reflection.h"

namespace {

// {}: a new, empty search page.
std::shared_ptr<kit::ViewController> makeClassSearch(const foundation::Json&)
{
    return std::make_shared<LumoManageClassSearchViewController>();
}

const bool lumoTrainingScreensRegistered = [] {
    foundation::registerClasses<LumoManageClassModuleViewController, LumoMainManageClassViewController,
        LumoBaseManageClassViewController, LumoMyManageClassViewController, LumoAllManageClassViewController,
        LumoManageClassSearchViewController, LumoManageClassSearchDetailsViewController>();
    LumoScreenMakers::setScreenMaker(LumoTrainingStartup::kClassSearchClassName, makeClassSearch);
    return true;
}();

} // namespace

bool LumoTrainingStartup::registered()
{
    return lumoTrainingScreensRegistered;
}
