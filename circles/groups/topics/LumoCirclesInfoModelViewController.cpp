#include "circles/groups/topics/LumoCirclesInfoModelViewController.h"

#include "circles/groups/circles/LumoCirclesViewController.h"

#include <vector>

namespace {

std::vector<LumoViewControllerConfig> circlesInfoPages()
{
    // The two lists are made by name, so they must be known to the registry first.
    LumoCirclesViewController::registerScreens();
    return {LumoViewControllerConfig::configWithClassName("LumoCirclesViewController", "我的圈子"),
        LumoViewControllerConfig::configWithClassName("LumoCirclesAllCirclesListViewController", "所有圈子")};
}

} // namespace

LumoCirclesInfoModelViewController::LumoCirclesInfoModelViewController()
    : LumoBaseSegmentViewController(circlesInfoPages())
{
}
