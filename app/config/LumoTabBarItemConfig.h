#pragma once

// What one tab of the main tab bar shows: its title, the names of its two icons, the screen
// class the registry names for its module, and the module node it was made from. A plain
// record: the tab bar reads it, nothing changes it once built. A JSON null in a text field
// reads as "" after initWithDictionary; a key left out leaves its field absent.
#include "app/config/LumoModuleConfig.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoTabBarItemConfig : public foundation::Object {
    LUMO_OBJECT(LumoTabBarItemConfig)
public:
    // The tab title: the module's name.
    foundation::Text title;
    // The selected-state icon, rendered in the theme colour into the theme folder.
    foundation::Text selectedImageName;
    // The normal-state icon, shipped with the application.
    foundation::Text unSelectedImageName;
    // The registry's screen class for the module code; kept, not used to build the tab.
    foundation::Text className;
    // Icon addresses; nothing fills or reads them.
    foundation::Text selectedImageUrl;
    foundation::Text unSelectedImageUrl;
    // The module the tab shows.
    std::shared_ptr<LumoModuleConfig> moduleConfig;

    // Reads title, selectedImageName, unSelectedImageName and className.
    static std::shared_ptr<LumoTabBarItemConfig> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoTabBarItemConfig, (foundation::Object),
    (title, selectedImageName, unSelectedImageName, className, selectedImageUrl, unSelectedImageUrl, moduleConfig))
