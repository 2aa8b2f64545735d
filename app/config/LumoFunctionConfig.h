#pragma once

// One function of a page (a shortcut, a list section, a button, a row), or a child of another
// function. Functions are never filtered; they nest up to kMaxNestingDepth levels, and children
// deeper than that are left out (no answer the network core accepts nests that deep), so
// reading, searching and freeing a tree never exhaust the stack.
#include "app/config/LumoBaseFunctionConfig.h"

class LumoFunctionConfig : public LumoBaseFunctionConfig {
    LUMO_OBJECT(LumoFunctionConfig)
public:
    // From itemInstId.
    foundation::Number functionInstanceId;
    // From itemCode, as a rule "FUN_...".
    foundation::Text functionCode;
    // From itemName.
    foundation::Text name;
    // From subPageItemConfigs, in server order.
    std::vector<std::shared_ptr<LumoFunctionConfig>> functionConfigs;

    static std::shared_ptr<LumoFunctionConfig> initWithDictionary(const foundation::Json& dictionary);
    // Fills a list from the dictionaries of a JSON list.
    static void readFunctions(
        const foundation::JsonReader& list, std::vector<std::shared_ptr<LumoFunctionConfig>>& into);

private:
    // The same for functions that lie `level` levels down (a page's own functions are level 1).
    static std::shared_ptr<LumoFunctionConfig> functionAt(const foundation::Json& dictionary, int level);
    static void readFunctionsAt(
        const foundation::JsonReader& list, std::vector<std::shared_ptr<LumoFunctionConfig>>& into, int level);
};
BOOST_DESCRIBE_STRUCT(
    LumoFunctionConfig, (LumoBaseFunctionConfig), (functionInstanceId, functionCode, name, functionConfigs))
