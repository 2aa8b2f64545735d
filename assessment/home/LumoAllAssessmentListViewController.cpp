/*
 * Handles a tap on a card of the full list: it gives a new introduction screen the record before
 * pushing it, and does nothing without a navigation controller.
 */
#include "assessment/home/LumoAllAssessmentListViewController.h"

#include "assessment/home/LumoAssessmentIntroductionViewController.h"

#include "platform/kit/NavigationController.h"

void LumoAllAssessmentListViewController::openAssessment(const std::shared_ptr<LumoAssessmentHomeListInfo>& record)
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto introduction = std::make_shared<LumoAssessmentIntroductionViewController>();
    introduction->model = record;
    navigation->pushViewController(introduction, true);
}
