/*
 * Picks the entrance screen for the shipped edition and puts it at the root of the application's
 * window. The edition decides both the class name and the logout arguments, and show joins the two
 * through LumoScreenMakers.
 */
#include "shell/LumoEntrancePage.h"

#include "app/common/LumoScreenMakers.h"
#include "app/common/LumoShellHooks.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/local/LumoLocalConfig.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/kit/Window.h"

// Read from the configuration on each call and not stored, so the name and the arguments follow
// the settings of the moment.
LumoLocalSettingConfig::Edition LumoEntrancePage::edition()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (!local || !local->localSettingConfig)
        return LumoLocalSettingConfig::Edition::Enterprise;
    return local->localSettingConfig->edition();
}

const char* LumoEntrancePage::className()
{
    switch (edition()) {
    case LumoLocalSettingConfig::Edition::Kestrum:
        return kKestrumEntrance;
    case LumoLocalSettingConfig::Edition::Standard:
        return kStandardEntrance;
    case LumoLocalSettingConfig::Edition::Enterprise:
        break;
    }
    // Also reached by a value outside the three cases, so a class name is always returned.
    return kEnterpriseVerify;
}

foundation::Json LumoEntrancePage::arguments(Reason reason)
{
    // Tested before the edition, since a launch passes the same empty object in all of them.
    if (reason == Reason::Launch)
        return foundation::Json::object();
    if (edition() == LumoLocalSettingConfig::Edition::Enterprise)
        return {{"isLogout", true}};
    return {{"edition", true}};
}

std::shared_ptr<LumoBaseNavigationController> LumoEntrancePage::show(Reason reason)
{
    std::shared_ptr<kit::ViewController> screen = LumoScreenMakers::makeScreen(className(), arguments(reason));
    if (!screen)
        screen = std::make_shared<LumoEmptyViewController>();
    auto navigation = std::make_shared<LumoBaseNavigationController>(std::move(screen));
    // Without an application window the stack is still built and returned, but nothing is put on
    // screen.
    if (const auto window = LumoShellHooks::applicationWindow()) {
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    return navigation;
}
