// Start-up of the material upload, for every program that links the materials library.
#include "library/LumoMySpaceUploadStartup.h"

#include "library/LumoMySpaceUploadDataViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Class.h"

namespace {

const bool lumoMySpaceUploadRegistered = LumoMySpaceUploadStartup::registerScreens();

} // namespace

bool LumoMySpaceUploadStartup::registerScreens()
{
    (void)lumoMySpaceUploadRegistered;
    foundation::registerClasses<LumoMySpaceUploadDataViewController>();
    LumoScreenMakers::setScreenMaker("LumoMySpaceUploadDataViewController", [](const foundation::Json& arguments) {
        return LumoMySpaceUploadDataViewController::initWithArguments(arguments);
    });
    return true;
}
