/*
 * Builds a function from its server dictionary and its children through mutual recursion with
 * readFunctions, so one call yields a whole tree.
 */
#include "app/LumoFunctionConfig.h"

#include "platform/foundation/JsonModel.h"

std::shared_ptr<LumoFunctionConfig> LumoFunctionConfig::initWithDictionary(const foundation::Json& dictionary)
{
    const foundation::JsonReader reader(dictionary);
    auto function = std::make_shared<LumoFunctionConfig>();
    function->functionInstanceId = reader["itemInstId"].number();
    function->functionCode = reader["itemCode"].text();
    function->name = reader["itemName"].text();
    readFunctions(reader["subPageItemConfigs"], function->functionConfigs);
    function->readAttributes(reader["attributes"]);
    // Runs last, so that it sees the fields already filled in.
    foundation::JsonModel::replaceNullProperties(*function);
    return function;
}

void LumoFunctionConfig::readFunctions(
    const foundation::JsonReader& list, std::vector<std::shared_ptr<LumoFunctionConfig>>& into)
{
    // Items that are not objects are skipped, so fewer functions than list items may be added.
    for (const auto& item : list.arrayValue())
        if (item.is_object())
            into.push_back(initWithDictionary(item));
}
