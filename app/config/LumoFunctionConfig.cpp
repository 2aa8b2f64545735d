/*
 * Builds a tree of functions from nested JSON by mutual recursion: functionAt reads one dictionary
 * and passes its child list to readFunctionsAt, which calls functionAt for each object found
 * there. Both public entries start at level 1, and the level handed down is what stops the
 * recursion.
 */
#include "app/config/LumoFunctionConfig.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/Nesting.h"

std::shared_ptr<LumoFunctionConfig> LumoFunctionConfig::initWithDictionary(const foundation::Json& dictionary)
{
    return functionAt(dictionary, 1);
}

void LumoFunctionConfig::readFunctions(
    const foundation::JsonReader& list, std::vector<std::shared_ptr<LumoFunctionConfig>>& into)
{
    readFunctionsAt(list, into, 1);
}

std::shared_ptr<LumoFunctionConfig> LumoFunctionConfig::functionAt(const foundation::Json& dictionary, int level)
{
    const foundation::JsonReader reader(dictionary);
    auto function = std::make_shared<LumoFunctionConfig>();
    function->functionInstanceId = reader["itemInstId"].number();
    function->functionCode = reader["itemCode"].text();
    function->name = reader["itemName"].text();
    readFunctionsAt(reader["subPageItemConfigs"], function->functionConfigs, level + 1);
    function->readAttributes(reader["attributes"]);
    foundation::JsonModel::replaceNullProperties(*function);
    return function;
}

void LumoFunctionConfig::readFunctionsAt(
    const foundation::JsonReader& list, std::vector<std::shared_ptr<LumoFunctionConfig>>& into, int level)
{
    // A function at level kMaxNestingDepth is still built; its children would be one level deeper,
    // so their list is left empty here.
    if (level > foundation::kMaxNestingDepth)
        return;
    // Elements that are not objects leave no gap: an object, a null and an object give two
    // functions, so positions can differ from the server's list.
    for (const auto& item : list.arrayValue())
        if (item.is_object())
            into.push_back(functionAt(item, level));
}
