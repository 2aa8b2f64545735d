/*
 * Pushes a report screen for the tapped record, made by class name from a JSON object holding the
 * record's two ids.
 */
#include "assessment/home/LumoMyJoinAssessmentListViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/kit/NavigationController.h"

void LumoMyJoinAssessmentListViewController::openAssessment(const std::shared_ptr<LumoAssessmentHomeListInfo>& record)
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation || !record)
        return;
    auto report = LumoScreenMakers::makeScreen(
        kReportClassName, foundation::Json{{"assessmentId", record->Id.toJson()}, {"examId", record->examId.toJson()}});
    // When no screen comes back, nothing is pushed and the list stays in front.
    if (report)
        navigation->pushViewController(report, true);
}
