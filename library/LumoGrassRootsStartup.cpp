/*
 * Puts the library's screen classes into the class registry and installs the makers that build a
 * screen from JSON arguments. A namespace-level constant runs the registration during static
 * initialisation, so no explicit call is needed then. Each maker reads its own arguments and hands
 * the screen back as a plain view controller, which keeps the asker free of the concrete types.
 */
#include "library/LumoGrassRootsStartup.h"

#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "library/LumoGrassRootsInformationDetailsViewController.h"
#include "library/LumoGrassRootsModuleViewController.h"
#include "library/LumoGrassRootsPersonalViewController.h"
#include "library/LumoGrassRootsSearchViewController.h"
#include "library/LumoGrassRootsTopViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"

#include <algorithm>
#include <cstdint>

namespace {

const bool lumoGrassRootsRegistered = LumoGrassRootsStartup::registerScreens();

} // namespace

// Returns true every time, because the result only serves to initialise the constant above; a
// later call goes through the same registrations again.
bool LumoGrassRootsStartup::registerScreens()
{
    (void)lumoGrassRootsRegistered;
    foundation::registerClasses<LumoGrassRootsModuleViewController, LumoGrassRootsBaseInformationViewController,
        LumoGrassRootsAllInforamtionViewController, LumoGrassRootsMyInformationViewController,
        LumoGrassRootsTopViewController, LumoGrassRootsPersonalViewController, LumoGrassRootsSearchViewController,
        LumoGrassRootsSearchResultViewController, LumoGrassRootsInformationDetailsViewController>();
    LumoScreenMakers::setScreenMaker("LumoGrassRootsModuleViewController", [](const foundation::Json& arguments) {
        std::shared_ptr<kit::ViewController> screen = foundation::JsonReader(arguments)["withBarButtonItem"].boolValue()
            ? LumoGrassRootsModuleViewController::initWithBarButtonItem()
            : std::make_shared<LumoGrassRootsModuleViewController>();
        return screen;
    });
    // {"searchType", "creatorId"}: the search of one kind, over one person's materials.
    LumoScreenMakers::setScreenMaker("LumoGrassRootsSearchViewController", [](const foundation::Json& arguments) {
        auto screen = std::make_shared<LumoGrassRootsSearchViewController>();
        const foundation::JsonReader reader(arguments);
        // Clamped before the cast to unsigned: -1 would otherwise wrap to 18446744073709551615. It
        // becomes 0 instead, which is none of the four search kinds.
        screen->setSearchType(static_cast<std::uint64_t>(std::max(0LL, reader["searchType"].integerValue())));
        // Without the key the screen keeps its default creatorId.
        if (arguments.is_object() && arguments.contains("creatorId"))
            screen->setCreatorId(foundation::Number::fromJson(arguments["creatorId"]));
        return std::shared_ptr<kit::ViewController>(std::move(screen));
    });
    LumoScreenMakers::setScreenMaker("LumoGrassRootsInformationDetailsViewController",
        [](const foundation::Json& arguments) -> std::shared_ptr<kit::ViewController> {
            return LumoGrassRootsInformationDetailsViewController::initWithArguments(arguments);
        });
    return true;
}
