/*
 * Puts the inherited course list into its open-class form with the theme colour during
 * construction, so a screen is already set up before initWithOpenClassTitle gives it a title.
 */
#include "themes/LumoOpenClassViewController.h"

#include "ui/views/LumoKitStyle.h"

namespace {

const bool lumoOpenClassViewControllerRegistered = (foundation::registerClasses<LumoOpenClassViewController>(), true);

} // namespace

LumoOpenClassViewController::LumoOpenClassViewController()
{
    (void)lumoOpenClassViewControllerRegistered;
    setupForIsOpenClass(true, LumoKitStyle::themeColor());
}

std::shared_ptr<LumoOpenClassViewController> LumoOpenClassViewController::initWithOpenClassTitle(const std::string& title)
{
    auto screen = std::make_shared<LumoOpenClassViewController>();
    screen->setTitle(title);
    return screen;
}
