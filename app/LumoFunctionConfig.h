#pragma once

// One function of a page (a shortcut, a list section, a button, a row), or a child of another
// function; functions nest to any depth and are never filtered.
#include "app/LumoBaseFunctionConfig.h"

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
};
BOOST_DESCRIBE_STRUCT(
    LumoFunctionConfig, (LumoBaseFunctionConfig), (functionInstanceId, functionCode, name, functionConfigs))
