/*
 * Opens a course list for one level item and supplies its pages through the recommendation
 * request, leaving the paging to queryPage.
 */
#include "assessment/report/LumoAssessmentRecommendCourseViewController.h"

#include "api/LumoNewAssessmentRequestManager.h"

#include <utility>

std::shared_ptr<LumoAssessmentRecommendCourseViewController> LumoAssessmentRecommendCourseViewController::
    initWithCapabilityDefineId(const foundation::Value& capabilityDefineId)
{
    auto list = std::make_shared<LumoAssessmentRecommendCourseViewController>();
    list->capabilityDefineId = capabilityDefineId;
    return list;
}

void LumoAssessmentRecommendCourseViewController::viewDidLoad()
{
    LumoBaseThemeCourseViewController::viewDidLoad();
    setTitle("推荐课程");
}

void LumoAssessmentRecommendCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Copied to a local so the lambda captures the id by value and not the controller; a later
    // change to the field affects the next query, not this one.
    const foundation::Value levelItemId = capabilityDefineId;
    queryPage(isLoadMore, [levelItemId](std::int64_t page, PageSuccess success, PageFailure failure) {
        LumoNewAssessmentRequestManager::GetRecommendEvaluationContentWithLevelItemId(
            levelItemId, page, std::move(success), std::move(failure));
    });
}
