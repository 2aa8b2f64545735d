#include "training/LumoMainManageClassViewController.h"

#include "training/LumoTrainingStartup.h"

#include "app/helpers/LumoLocalizedString.h"

#include <vector>

namespace {

std::vector<LumoViewControllerConfig> classPages()
{
    // The two lists are made by name, so they must be known to the registry first.
    (void)LumoTrainingStartup::registered();
    return {LumoViewControllerConfig::configWithClassName("LumoMyManageClassViewController",
                LumoLocalizedString::localized(LumoMainManageClassViewController::kMineTitle)),
        LumoViewControllerConfig::configWithClassName("LumoAllManageClassViewController",
            LumoLocalizedString::localized(LumoMainManageClassViewController::kAllTitle))};
}

} // namespace

LumoMainManageClassViewController::LumoMainManageClassViewController()
    : LumoBaseSegmentViewController(classPages())
{
}
