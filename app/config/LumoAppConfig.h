#pragma once

// The organisation's module configuration: which modules (tabs), pages (segments), functions
// and settings the client shows, built from the `result` list of the module-configuration answer
// and replaced whole by the next answer; nodes never change once built.
//
// Modules and pages whose codes the registry does not accept are dropped with everything below
// them; functions and attributes are kept as sent. Lookups answer the first match in server
// order, and nothing (an absent node, an absent value, NO or an empty list) when there is none.
#include "app/config/LumoModuleConfig.h"

#include <vector>

class LumoAppConfig : public foundation::Object {
    LUMO_OBJECT(LumoAppConfig)
public:
    std::vector<std::shared_ptr<LumoModuleConfig>> moduleConfigs;

    LumoAppConfig() = default;
    // initWithArray: with the registry of the configuration singleton.
    static std::shared_ptr<LumoAppConfig> initWithArray(const foundation::Json& result);
    static std::shared_ptr<LumoAppConfig> initWithArray(
        const foundation::Json& result, const LumoEntranceConfig& registry);

    std::shared_ptr<LumoModuleConfig> moduleConfigWithModuleCode(const foundation::Text& moduleCode) const;
    // The first page with the code, module by module.
    std::shared_ptr<LumoModulePageConfig> checkFunctionWithFunctionCode(const foundation::Text& pageCode) const;
    // The name of the first module holding a page with the code.
    foundation::Text checkFunctionCodeToModuleConfig(const foundation::Text& pageCode) const;
    // The modules holding a page with the code, once per matching page.
    std::vector<std::shared_ptr<LumoModuleConfig>> checkFunctionModelWithPageCode(
        const foundation::Text& pageCode) const;

    // The first function with the code, depth first through every page's functions; module
    // and page codes are not matched.
    std::shared_ptr<LumoFunctionConfig> functionWithFunctionCode(const foundation::Text& functionCode) const;
    // The node itself when it has the code, else the first match in its children's subtrees.
    static std::shared_ptr<LumoFunctionConfig> getFunctionConfigWithFunctionCode(
        const foundation::Text& functionCode, const std::shared_ptr<LumoFunctionConfig>& parent);
    bool isOpeningFunction(const foundation::Text& functionCode) const;

    // The inheriting lookup: the attribute on the first page with the code (else on its module),
    // or on the first top-level function of a page with the code (else its page, else its
    // module). The first page or function found ends the search, found or not.
    foundation::Text attributeStringValueWithFunctionCode(
        const foundation::Text& code, const foundation::Text& propertyCode) const;
    foundation::Number attributeNumberValueWithFunctionCode(
        const foundation::Text& code, const foundation::Text& propertyCode) const;
};
BOOST_DESCRIBE_STRUCT(LumoAppConfig, (foundation::Object), (moduleConfigs))
