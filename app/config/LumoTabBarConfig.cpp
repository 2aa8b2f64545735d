/*
 * Turns a list of modules into tab items by two lookups on each module's code: the registry gives
 * the screen class, a fixed table the icon names. The shorter overload only supplies the shared
 * configuration's registry and leaves the work to the other one.
 */
#include "app/config/LumoTabBarConfig.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoEntranceConfig.h"

std::shared_ptr<LumoTabBarConfig> LumoTabBarConfig::initWithAppModuleConfigs(
    const std::vector<std::shared_ptr<LumoModuleConfig>>& moduleConfigs)
{
    return initWithAppModuleConfigs(moduleConfigs, LumoConfig::sharedConfig().entranceConfig());
}

std::shared_ptr<LumoTabBarConfig> LumoTabBarConfig::initWithAppModuleConfigs(
    const std::vector<std::shared_ptr<LumoModuleConfig>>& moduleConfigs, const LumoEntranceConfig& registry)
{
    auto config = std::make_shared<LumoTabBarConfig>();
    for (const auto& module : moduleConfigs) {
        // A null entry gives no tab, so item and module positions can differ: for A, null, B the
        // tab of B has index 1, not 2.
        if (!module)
            continue;
        auto item = std::make_shared<LumoTabBarItemConfig>();
        item->title = module->moduleName;
        item->className = registry.classNameByModuleCode(module->moduleCode);
        if (const IconNames* icons = iconNamesForModuleCode(module->moduleCode)) {
            item->unSelectedImageName = icons->unSelectedImageName;
            item->selectedImageName = icons->selectedImageName;
        }
        // The item shares ownership of the module instead of copying it, so the module lives at
        // least as long as its tab.
        item->moduleConfig = module;
        config->tabBarItems.push_back(std::move(item));
    }
    return config;
}

const std::vector<std::pair<std::string, LumoTabBarConfig::IconNames>>& LumoTabBarConfig::tabBarIconConfig()
{
    // Built on the first call and kept until the process ends, which keeps the pointers returned
    // by iconNamesForModuleCode valid. Codes may share icons, as MODEL_CONFIG_COMPANY and
    // MODEL_CONFIG_CLASS do.
    static const std::vector<std::pair<std::string, IconNames>> table{
        {"MODEL_CONFIG_STUDY", {"tab_study", "tab_study_pre"}},
        {"MODEL_CONFIG_COMMUNITY", {"tab_group", "tab_group_pre"}},
        {"MODEL_CONFIG_COMPANY", {"tab_class", "tab_class_pre"}},
        {"MODEL_CONFIG_MINE", {"tab_mine", "tab_mine_pre"}},
        {"MODEL_CONFIG_SERVICE", {"tab_service", "tab_service_pre"}},
        {"MODEL_CONFIG_CELEBRITY", {"tab_grassroots", "tab_grassroots_pre"}},
        {"MODEL_CONFIG_CLASS", {"tab_class", "tab_class_pre"}},
        {"MODEL_CONFIG_WORK", {"work_icon_tab", "work_icon_tabed"}},
    };
    return table;
}

const LumoTabBarConfig::IconNames* LumoTabBarConfig::iconNamesForModuleCode(const foundation::Text& moduleCode)
{
    if (!moduleCode.hasValue())
        return nullptr;
    // Compares whole codes with case and stops at the first match, so a second entry for the same
    // code would never be reached.
    for (const auto& [code, names] : tabBarIconConfig())
        if (code == moduleCode.str())
            return &names;
    return nullptr;
}
