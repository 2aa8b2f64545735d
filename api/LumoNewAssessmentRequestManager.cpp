/*
 * Builds the parameters of three GET requests and passes them, with the caller's callbacks, to the
 * shared network core. The two paged operations use the common page size, and the caller chooses
 * the page.
 */
#include "api/LumoNewAssessmentRequestManager.h"

LumoNewAssessmentRequestManager::Transfer LumoNewAssessmentRequestManager::GeUserReportWithId(
    const foundation::Value& cpqId, Success success, Failure failure)
{
    Params params;
    params.add("cpqId", cpqId);
    return networkManager().getDataWithPath(
        "cpCpq/queryCpCpqUserReport", params, std::move(success), std::move(failure));
}

LumoNewAssessmentRequestManager::Transfer LumoNewAssessmentRequestManager::GetAssessmentListWithType(
    unsigned long long type, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // Params drops a user or organisation id that holds nothing, and the request still goes out
    // without that key. The group differs: its replacement is a real value, so with no stored
    // group the query carries groupId -1.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("type", type)
        .add("groupId", personGroupIdOr(kNoPersonGroup))
        .add("page", pageNumber)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath("cpCpq/queryCpCpqList", params, std::move(success), std::move(failure));
}

LumoNewAssessmentRequestManager::Transfer LumoNewAssessmentRequestManager::GetRecommendEvaluationContentWithLevelItemId(
    const foundation::Value& levelItemId, long long page, Success success, Failure failure)
{
    Params params;
    // No user id is added here; the level item and the page are all that the query names.
    params.add("cpqLevelItemId", levelItemId).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "cpCpq/queryCpCpqUserAdvise", params, std::move(success), std::move(failure));
}
