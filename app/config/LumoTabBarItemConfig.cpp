/*
 * Makes a tab item from a dictionary of texts instead of from a module, so the module and the two
 * icon addresses are not read here.
 */
#include "app/config/LumoTabBarItemConfig.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

std::shared_ptr<LumoTabBarItemConfig> LumoTabBarItemConfig::initWithDictionary(const foundation::Json& dictionary)
{
    const foundation::JsonReader reader(dictionary);
    auto item = std::make_shared<LumoTabBarItemConfig>();
    item->title = reader["title"].text();
    item->selectedImageName = reader["selectedImageName"].text();
    item->unSelectedImageName = reader["unSelectedImageName"].text();
    item->className = reader["className"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*item);
    return item;
}
