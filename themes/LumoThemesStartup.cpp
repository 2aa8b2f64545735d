// The theme screens that other folders open by class name: a theme's details with
// {"interfaceType", "themeId"} and the course page's longer list of suggested topicals with
// {"interfaceType"}.
#include "themes/LumoCourseMoreThemeViewController.h"
#include "themes/LumoThemeDetailsViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"

#include <algorithm>

namespace {

unsigned long long themesStartupInterfaceType(const foundation::JsonReader& arguments)
{
    return static_cast<unsigned long long>(std::max(0LL, arguments["interfaceType"].integerValue()));
}

// The details of the theme; nothing without a theme id.
std::shared_ptr<kit::ViewController> makeThemeDetailsScreen(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    const auto themeId = reader["themeId"].number();
    if (themeId.isNothing())
        return nullptr;
    return LumoThemeDetailsViewController::initWithInterfaceType(themesStartupInterfaceType(reader), themeId);
}

std::shared_ptr<kit::ViewController> makeCourseMoreThemeScreen(const foundation::Json& arguments)
{
    return LumoCourseMoreThemeViewController::initWithInterfaceType(
        themesStartupInterfaceType(foundation::JsonReader(arguments)));
}

const bool lumoThemesScreensRegistered = [] {
    LumoScreenMakers::setScreenMaker("LumoThemeDetailsViewController", makeThemeDetailsScreen);
    LumoScreenMakers::setScreenMaker("LumoCourseMoreThemeViewController", makeCourseMoreThemeScreen);
    return true;
}();

} // namespace
