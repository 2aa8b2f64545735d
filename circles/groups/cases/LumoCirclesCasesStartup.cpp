/*
 * Registers the two case screens with the class registry and stores a maker for each under its
 * class name, so that code holding only a name and a Json of arguments can build them.
 */
#include "circles/groups/cases/LumoCirclesCasesStartup.h"

#include "circles/groups/cases/LumoCirclesCasesDetailViewController.h"
#include "circles/groups/cases/LumoCirclesMoreCasesViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Class.h"

namespace {

// Calls registerScreens while the program's static objects are initialised, before any screen asks
// for a maker.
const bool lumoCirclesCasesRegistered = LumoCirclesCasesStartup::registerScreens();

} // namespace

bool LumoCirclesCasesStartup::registerScreens()
{
    (void)lumoCirclesCasesRegistered;
    foundation::registerClasses<LumoCirclesMoreCasesViewController, LumoCirclesCasesDetailViewController>();
    LumoScreenMakers::setScreenMaker("LumoCirclesMoreCasesViewController",
        [](const foundation::Json& arguments) { return LumoCirclesMoreCasesViewController::initWithArguments(arguments); });
    LumoScreenMakers::setScreenMaker("LumoCirclesCasesDetailViewController",
        [](const foundation::Json& arguments) { return LumoCirclesCasesDetailViewController::initWithArguments(arguments); });
    return true;
}
