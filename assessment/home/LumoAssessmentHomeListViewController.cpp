/*
 * Sets up the two assessment lists as pages of one segmented screen and handles its back button.
 */
#include "assessment/home/LumoAssessmentHomeListViewController.h"

#include "ui/pagers/LumoPageFactory.h"

#include "platform/kit/NavigationController.h"

void LumoAssessmentHomeListViewController::viewDidLoad()
{
    // Pages and segment width are set first, so they are in place when the base class's
    // viewDidLoad runs.
    setViewControllerConfigs(foundation::Json::array({
        LumoPageFactory::pageConfig("LumoAllAssessmentListViewController", "所有测评", kAllPageCode),
        LumoPageFactory::pageConfig("LumoMyJoinAssessmentListViewController", "我参与的", kJoinedPageCode),
    }));
    setSegmentedControlWidth(kSegmentWidth);
    LumoSegmentedPageViewController::viewDidLoad();
}

void LumoAssessmentHomeListViewController::clickBackBarButtonItem(kit::Button&)
{
    // The jump is not animated, so it does not run alongside the animated pop.
    if (scrollView())
        scrollView()->setContentOffset({0, 0}, false);
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}
