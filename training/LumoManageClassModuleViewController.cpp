#include "training/LumoManageClassModuleViewController.h"

#include "training/LumoManageClassSearchViewController.h"
#include "training/LumoTrainingStartup.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

namespace {

// The page classes are registered first, so the container finds them when it reads the module.
std::shared_ptr<LumoModuleConfig> classModuleConfig()
{
    (void)LumoTrainingStartup::registered();
    const auto appConfig = LumoConfig::sharedConfig().appConfig();
    return appConfig ? appConfig->moduleConfigWithModuleCode(LumoManageClassModuleViewController::kModuleCode)
                     : nullptr;
}

} // namespace

LumoManageClassModuleViewController::LumoManageClassModuleViewController()
    : LumoConfigMainViewController(classModuleConfig())
{
}

void LumoManageClassModuleViewController::viewDidLoad()
{
    LumoConfigMainViewController::viewDidLoad();
    auto self = std::static_pointer_cast<LumoManageClassModuleViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kSearchItemType)}, self));
}

void LumoManageClassModuleViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kSearchItemType)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<LumoManageClassSearchViewController>(), true);
}
