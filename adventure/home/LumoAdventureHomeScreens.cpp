// The level-game screens other folders open by class name: the home (the registry's page code
// and the course page's shortcut, {"withMoreAdvantureButton"}), the one-game details (the
// course page's banner, {"advantureId", "hidesMoreAdvantureButton"}) and the more-levels list.
#include "adventure/home/LumoAdventureHomeScreens.h"

#include "adventure/home/LumoAdvantureDetailsViewController.h"
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/home/LumoMoreAdvantureViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"

namespace {

std::shared_ptr<kit::ViewController> makeAdvantureHome(const foundation::Json& arguments)
{
    auto home = std::make_shared<LumoAdvantureViewController>();
    home->isNeedMoreAdvantureButton = foundation::JsonReader(arguments)["withMoreAdvantureButton"].boolValue();
    return home;
}

std::shared_ptr<kit::ViewController> makeAdvantureDetails(const foundation::Json& arguments)
{
    const foundation::JsonReader given(arguments);
    auto details = LumoAdvantureDetailsViewController::initWithAdvantureId(given["advantureId"].value());
    details->hidesMoreAdvantureButton = given["hidesMoreAdvantureButton"].boolValue();
    return details;
}

const bool lumoAdventureHomeScreensRegistered = [] {
    foundation::registerClasses<LumoAdvantureViewController, LumoAdvantureDetailsViewController,
        LumoMoreAdvantureViewController>();
    LumoScreenMakers::setScreenMaker("LumoAdvantureViewController", makeAdvantureHome);
    LumoScreenMakers::setScreenMaker("LumoAdvantureDetailsViewController", makeAdvantureDetails);
    return true;
}();

} // namespace

bool LumoAdventureHomeScreens::registered()
{
    return lumoAdventureHomeScreensRegistered;
}
