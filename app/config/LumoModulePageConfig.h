#pragma once

// One page of a module (one segment of its container): its functions, its attributes and the
// screen class the registry names for its code ("LumoEmptyViewController" when none).
#include "app/config/LumoFunctionConfig.h"

class LumoEntranceConfig;

class LumoModulePageConfig : public LumoBaseFunctionConfig {
    LUMO_OBJECT(LumoModulePageConfig)
public:
    // From pageInstId.
    foundation::Number pageInstanceId;
    // From pageCode, one of the registry's page codes once filtered by the module.
    foundation::Text pageCode;
    // From pageName; the segment title.
    foundation::Text name;
    // From modulePageItemConfgs, in server order, unfiltered.
    std::vector<std::shared_ptr<LumoFunctionConfig>> functionConfigs;
    // Never empty.
    foundation::Text pageClassName;

    static std::shared_ptr<LumoModulePageConfig> initWithDictionary(
        const foundation::Json& dictionary, const LumoEntranceConfig& registry);
};
BOOST_DESCRIBE_STRUCT(
    LumoModulePageConfig, (LumoBaseFunctionConfig), (pageInstanceId, pageCode, name, functionConfigs, pageClassName))
