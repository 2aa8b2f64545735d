/*
 * Builds one page with its functions and looks up the screen class for its code; whether the page
 * is kept is left to the caller.
 */
#include "app/config/LumoModulePageConfig.h"

#include "app/config/LumoEntranceConfig.h"

#include "platform/foundation/values/JsonModel.h"

std::shared_ptr<LumoModulePageConfig> LumoModulePageConfig::initWithDictionary(
    const foundation::Json& dictionary, const LumoEntranceConfig& registry)
{
    const foundation::JsonReader reader(dictionary);
    auto page = std::make_shared<LumoModulePageConfig>();
    page->pageInstanceId = reader["pageInstId"].number();
    page->pageCode = reader["pageCode"].text();
    page->name = reader["pageName"].text();
    LumoFunctionConfig::readFunctions(reader["modulePageItemConfgs"], page->functionConfigs);
    page->readAttributes(reader["attributes"]);
    // Depends on pageCode having been read above. An unknown code is no error, as the registry
    // then names the empty screen.
    page->pageClassName = registry.classNameByModuleCode(page->pageCode);
    foundation::JsonModel::replaceNullProperties(*page);
    return page;
}
