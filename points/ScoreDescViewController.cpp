/*
 * Gives the segmented container its three pages about the points scheme, named by class, and makes
 * itself available by class name too.
 */
#include "points/ScoreDescViewController.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/foundation/values/Class.h"

namespace {
// Initialised with the program's static objects, so the class is registered without an instance
// having been made; the comma expression turns the call into a value for the constant.
const bool lumoScoreDescViewControllerRegistered = (foundation::registerClasses<ScoreDescViewController>(), true);
} // namespace

ScoreDescViewController::ScoreDescViewController()
{
    (void)lumoScoreDescViewControllerRegistered;
}

foundation::Json ScoreDescViewController::pageConfigs()
{
    return foundation::Json::array({
        LumoPageFactory::pageConfig(
            "ScoreRuleViewController", LumoLocalizedString::localized("积分规则"), "FUN_CONFIG_SCORERULE"),
        LumoPageFactory::pageConfig(
            "LevelDescViewController", LumoLocalizedString::localized("等级说明"), "FUN_CONFIG_LEVELDESC"),
        LumoPageFactory::pageConfig(
            "ScoreRewardViewController", LumoLocalizedString::localized("积分奖励"), "FUN_CONFIG_SCOREREWARD"),
    });
}

void ScoreDescViewController::viewDidLoad()
{
    // Set first, so the container's set-up below finds its pages.
    setViewControllerConfigs(pageConfigs());
    LumoSegmentedViewController::viewDidLoad();
}
