/*
 * Builds the workbench tab from its configured module, which the helper looks up before the base
 * constructor runs; without configuration the base gets a null module.
 */
#include "workbench/home/LumoWorkbenchViewController.h"

#include "workbench/home/LumoWorkbenchStartup.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoModulePageConfig.h"

#include "platform/kit/NavigationItem.h"

namespace {

// The page classes are registered first, so the container finds them when it reads the module.
std::shared_ptr<LumoModuleConfig> workModuleConfig()
{
    (void)LumoWorkbenchStartup::registered();
    const auto appConfig = LumoConfig::sharedConfig().appConfig();
    return appConfig ? appConfig->moduleConfigWithModuleCode(LumoWorkbenchViewController::kModuleCode) : nullptr;
}

} // namespace

LumoWorkbenchViewController::LumoWorkbenchViewController() : LumoConfigMainViewController(workModuleConfig())
{
    const auto& module = moduleConfig();
    // The title is left unset when the module is missing, has no pages, or has a null first page
    // entry.
    if (module && !module->modulePageConfgs.empty() && module->modulePageConfgs.front())
        navigationItem().setTitle(module->modulePageConfgs.front()->name.str());
}
