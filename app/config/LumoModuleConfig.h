#pragma once

// One module of the organisation (one tab): its pages, already filtered to the page codes the
// registry accepts, and its own attributes.
#include "app/config/LumoModulePageConfig.h"

class LumoModuleConfig : public LumoBaseFunctionConfig {
    LUMO_OBJECT(LumoModuleConfig)
public:
    // From moduleInstId.
    foundation::Number moduleInstanceId;
    // From moduleName; the tab title.
    foundation::Text moduleName;
    // From moduleCode, "MODEL_CONFIG_...".
    foundation::Text moduleCode;
    // From modulePageConfgs, in server order, only pages whose code the registry accepts.
    std::vector<std::shared_ptr<LumoModulePageConfig>> modulePageConfgs;

    static std::shared_ptr<LumoModuleConfig> initWithDictionary(
        const foundation::Json& dictionary, const LumoEntranceConfig& registry);
};
BOOST_DESCRIBE_STRUCT(
    LumoModuleConfig, (LumoBaseFunctionConfig), (moduleInstanceId, moduleName, moduleCode, modulePageConfgs))
