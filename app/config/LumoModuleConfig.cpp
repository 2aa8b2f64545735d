/*
 * Builds one module from its dictionary, making each page in full before asking the registry
 * whether its code is accepted.
 */
#include "app/config/LumoModuleConfig.h"

#include "app/config/LumoEntranceConfig.h"

#include "platform/foundation/values/JsonModel.h"

std::shared_ptr<LumoModuleConfig> LumoModuleConfig::initWithDictionary(
    const foundation::Json& dictionary, const LumoEntranceConfig& registry)
{
    const foundation::JsonReader reader(dictionary);
    auto module = std::make_shared<LumoModuleConfig>();
    module->moduleInstanceId = reader["moduleInstId"].number();
    module->moduleName = reader["moduleName"].text();
    module->moduleCode = reader["moduleCode"].text();
    for (const auto& item : reader["modulePageConfgs"].arrayValue()) {
        if (!item.is_object())
            continue;
        auto page = LumoModulePageConfig::initWithDictionary(item, registry);
        // Tests the code held by the finished page, before the pointer is moved away. A refused
        // page is dropped together with its functions, so a module can end up with no pages and is
        // still returned.
        if (registry.isAvailablePageCode(page->pageCode))
            module->modulePageConfgs.push_back(std::move(page));
    }
    module->readAttributes(reader["attributes"]);
    foundation::JsonModel::replaceNullProperties(*module);
    return module;
}
