/*
 * Turns a class name into a screen in two steps, of which only the first passes the arguments on.
 */
#include "personal/settings/SettingsScreens.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Object.h"

std::shared_ptr<kit::ViewController> SettingsScreens::makeScreen(
    std::string_view className, const foundation::Json& arguments)
{
    if (auto screen = LumoScreenMakers::makeScreen(className, arguments))
        return screen;
    // A registered class that is not a view controller also gives null, through the cast.
    if (const auto* cls = foundation::Class::named(className))
        return std::dynamic_pointer_cast<kit::ViewController>(cls->create());
    return nullptr;
}
