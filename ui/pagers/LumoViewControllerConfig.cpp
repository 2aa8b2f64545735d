/*
 * Creates a page by its registered class name and hands it the parameters only when a screen was
 * made.
 */
#include "ui/pagers/LumoViewControllerConfig.h"

#include "ui/pagers/LumoPageFactory.h"

LumoViewControllerConfig::LumoViewControllerConfig(
    std::string_view className, std::string pageTitle, const foundation::Json& params)
    : viewController(LumoPageFactory::screenWithClassName(className)), title(std::move(pageTitle))
{
    if (viewController)
        LumoPageFactory::setParams(*viewController, params);
}
