#include "task/TaskMainViewController.h"

#include "task/LumoTaskStartup.h"

#include "app/helpers/LumoLocalizedString.h"

#include <vector>

namespace {

std::vector<LumoViewControllerConfig> taskPages()
{
    // The two lists are made by name, so they must be known to the registry first.
    (void)LumoTaskStartup::registered();
    return {LumoViewControllerConfig::configWithClassName(
                "TaskViewController", LumoLocalizedString::localized(TaskMainViewController::kToDoTitle)),
        LumoViewControllerConfig::configWithClassName(
            "TaskHistoryViewController", LumoLocalizedString::localized(TaskMainViewController::kDoneTitle))};
}

} // namespace

TaskMainViewController::TaskMainViewController()
    : LumoBaseSegmentViewController(taskPages())
{
}
