/*
 * Turns the server's module list into a tree of modules, pages and functions, and answers lookups
 * by walking that tree from the start. There is no index, so server order decides which of two
 * equal codes wins. Codes are compared through LumoBaseFunctionConfig::isSameCode, so asking with
 * an absent code finds nothing. Attribute lookups find a node and then climb outwards from it,
 * while function lookups go down into nested functions.
 */
#include "app/config/LumoAppConfig.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoEntranceConfig.h"

#include <initializer_list>

namespace {

// The first node of the chain that holds the attribute decides.
foundation::Text inheritedValue(
    std::initializer_list<const LumoBaseFunctionConfig*> chain, const foundation::Text& code)
{
    // The chain runs from the innermost node outwards. An entry counts as found by its code alone:
    // a page entry with the value "" hides a module entry with "N".
    for (const auto* node : chain)
        if (const auto attribute = node->attributeConfigWithAttributeCode(code))
            return attribute->value;
    return {};
}

} // namespace

std::shared_ptr<LumoAppConfig> LumoAppConfig::initWithArray(const foundation::Json& result)
{
    return initWithArray(result, LumoConfig::sharedConfig().entranceConfig());
}

std::shared_ptr<LumoAppConfig> LumoAppConfig::initWithArray(
    const foundation::Json& result, const LumoEntranceConfig& registry)
{
    auto config = std::make_shared<LumoAppConfig>();
    for (const auto& item : foundation::JsonReader(result).arrayValue()) {
        if (!item.is_object())
            continue;
        // The code is known only after parsing, so a refused module is built first and then let
        // go. Two accepted modules with the same code both stay in the list.
        auto module = LumoModuleConfig::initWithDictionary(item, registry);
        if (registry.isAvailableModuleCode(module->moduleCode))
            config->moduleConfigs.push_back(std::move(module));
    }
    return config;
}

std::shared_ptr<LumoModuleConfig> LumoAppConfig::moduleConfigWithModuleCode(const foundation::Text& moduleCode) const
{
    for (const auto& module : moduleConfigs)
        if (LumoBaseFunctionConfig::isSameCode(module->moduleCode, moduleCode))
            return module;
    return nullptr;
}

std::shared_ptr<LumoModulePageConfig> LumoAppConfig::checkFunctionWithFunctionCode(
    const foundation::Text& pageCode) const
{
    for (const auto& module : moduleConfigs)
        for (const auto& page : module->modulePageConfgs)
            if (LumoBaseFunctionConfig::isSameCode(page->pageCode, pageCode))
                return page;
    return nullptr;
}

foundation::Text LumoAppConfig::checkFunctionCodeToModuleConfig(const foundation::Text& pageCode) const
{
    for (const auto& module : moduleConfigs)
        for (const auto& page : module->modulePageConfgs)
            if (LumoBaseFunctionConfig::isSameCode(page->pageCode, pageCode))
                return module->moduleName;
    return {};
}

std::vector<std::shared_ptr<LumoModuleConfig>> LumoAppConfig::checkFunctionModelWithPageCode(
    const foundation::Text& pageCode) const
{
    std::vector<std::shared_ptr<LumoModuleConfig>> modules;
    // No break follows a match, so a module with two pages of this code is listed twice in a row.
    for (const auto& module : moduleConfigs)
        for (const auto& page : module->modulePageConfgs)
            if (LumoBaseFunctionConfig::isSameCode(page->pageCode, pageCode))
                modules.push_back(module);
    return modules;
}

std::shared_ptr<LumoFunctionConfig> LumoAppConfig::functionWithFunctionCode(const foundation::Text& functionCode) const
{
    // Each function's subtree is finished before its next sibling: a match nested in a page's
    // first function wins over a top-level match in the second.
    for (const auto& module : moduleConfigs)
        for (const auto& page : module->modulePageConfgs)
            for (const auto& function : page->functionConfigs)
                if (auto found = getFunctionConfigWithFunctionCode(functionCode, function))
                    return found;
    return nullptr;
}

std::shared_ptr<LumoFunctionConfig> LumoAppConfig::getFunctionConfigWithFunctionCode(
    const foundation::Text& functionCode, const std::shared_ptr<LumoFunctionConfig>& parent)
{
    if (!parent)
        return nullptr;
    // Tested before the children, so an outer function wins over a nested one with the same code.
    if (LumoBaseFunctionConfig::isSameCode(parent->functionCode, functionCode))
        return parent;
    for (const auto& child : parent->functionConfigs)
        if (auto found = getFunctionConfigWithFunctionCode(functionCode, child))
            return found;
    return nullptr;
}

bool LumoAppConfig::isOpeningFunction(const foundation::Text& functionCode) const
{
    return functionWithFunctionCode(functionCode) != nullptr;
}

foundation::Text LumoAppConfig::attributeStringValueWithFunctionCode(
    const foundation::Text& code, const foundation::Text& propertyCode) const
{
    for (const auto& module : moduleConfigs) {
        for (const auto& page : module->modulePageConfgs) {
            // The page is tested before its own functions, but the functions of an earlier page
            // come before a later page.
            if (LumoBaseFunctionConfig::isSameCode(page->pageCode, code))
                return inheritedValue({page.get(), module.get()}, propertyCode);
            // Only top-level functions are compared. A nested function that
            // functionWithFunctionCode finds gives an absent value here, unless a page or a
            // top-level function has the same code.
            for (const auto& function : page->functionConfigs)
                if (LumoBaseFunctionConfig::isSameCode(function->functionCode, code))
                    return inheritedValue({function.get(), page.get(), module.get()}, propertyCode);
        }
    }
    return {};
}

foundation::Number LumoAppConfig::attributeNumberValueWithFunctionCode(
    const foundation::Text& code, const foundation::Text& propertyCode) const
{
    // An absent text stays an absent number, so callers can tell a missing setting from 0.
    return LumoBaseFunctionConfig::integerNumber(attributeStringValueWithFunctionCode(code, propertyCode));
}
