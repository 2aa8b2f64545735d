/*
 * Turns each assessment operation into one GET through the shared network manager. A method builds
 * a fresh parameter list, adds the session's user, organisation or person group where the call
 * needs them, moves the callbacks into the request and returns its transfer. Arguments are not
 * checked here and no order of calls is enforced: the examResultId that saving, submitting and the
 * test result need is the caller's to keep.
 */
#include "api/LumoAssessmentRequestManager.h"

namespace {

// What several operations build alike.
struct Build : LumoSharedRequest {
    // The parameters of one answer, the same for saving and submitting.
    static Params answer(const foundation::Value& examResultId, long long usedTime, const foundation::Value& suitId,
        const foundation::Value& probId, const foundation::Value& probResult, const foundation::Value& optionIds,
        const foundation::Value& optionResults)
    {
        // Saving and submitting differ only in their path, so a field added here reaches both.
        // Deriving from LumoSharedRequest is what brings Params into scope for this helper.
        Params params;
        params.add("examResultId", examResultId)
            .add("usedTime", usedTime)
            .add("suitId", suitId)
            .add("probId", probId)
            .add("probResult", probResult)
            .add("optionIds", optionIds)
            .add("optionResults", optionResults);
        return params;
    }
};

} // namespace

LumoAssessmentRequestManager::Transfer LumoAssessmentRequestManager::queryExamActivityListByPage(
    long long page, Success success, Failure failure)
{
    Params params;
    // The page goes out as given and the page size is the shared constant, so callers can step
    // through the list but not resize its pages.
    params.add("orgId", organisationId())
        .add("type", kAssessmentPaperType)
        .add("personGroupId", personGroupIdOr(kNoPersonGroup))
        .add("page", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "exam/queryExamPaperListByPersonGroupId", params, std::move(success), std::move(failure));
}

LumoAssessmentRequestManager::Transfer LumoAssessmentRequestManager::queryExamByMyJoinExam(
    const foundation::Value& needOthers, long long page, Success success, Failure failure)
{
    Params params;
    // The same list parameters as queryExamActivityListByPage with needOthers added; a change to
    // the shared ones has to be made in both places.
    params.add("orgId", organisationId())
        .add("type", kAssessmentPaperType)
        .add("personGroupId", personGroupIdOr(kNoPersonGroup))
        .add("needOthers", needOthers)
        .add("page", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "exam/queryExamPaperListByPersonGroupIdAndUserId", params, std::move(success), std::move(failure));
}

LumoAssessmentRequestManager::Transfer LumoAssessmentRequestManager::findExamPaperById(
    const foundation::Value& paperId, Success success, Failure failure)
{
    Params params;
    params.add("paperId", paperId);
    return networkManager().getDataWithPath("exam/findExamPaperById", params, std::move(success), std::move(failure));
}

LumoAssessmentRequestManager::Transfer LumoAssessmentRequestManager::getNewExam(
    const foundation::Value& examId, long long type, Success success, Failure failure)
{
    Params params;
    // The exam goes under the key id, not paperId as in the look-up above. User and organisation
    // are read from the session at call time, so the caller cannot start an exam for somebody else
    // through this method.
    params.add("id", examId).add("type", type).add("userId", sessionUserId()).add("orgId", organisationId());
    return networkManager().getDataWithPath("exam/startNewExam", params, std::move(success), std::move(failure));
}

LumoAssessmentRequestManager::Transfer LumoAssessmentRequestManager::saveExamProcess(
    const foundation::Value& examResultId, long long usedTime, const foundation::Value& suitId,
    const foundation::Value& probId, const foundation::Value& probResult, const foundation::Value& optionIds,
    const foundation::Value& optionResults, Success success, Failure failure)
{
    // usedTime is passed on without conversion, so the caller must already hold it in the unit the
    // service expects.
    const auto params = Build::answer(examResultId, usedTime, suitId, probId, probResult, optionIds, optionResults);
    return networkManager().getDataWithPath("exam/saveExamProcess", params, std::move(success), std::move(failure));
}

LumoAssessmentRequestManager::Transfer LumoAssessmentRequestManager::submitExam(
    const foundation::Value& examResultId, long long usedTime, const foundation::Value& suitId,
    const foundation::Value& probId, const foundation::Value& probResult, const foundation::Value& optionIds,
    const foundation::Value& optionResults, Success success, Failure failure)
{
    // Needs the answer's fields in full again: nothing from an earlier saveExamProcess call is
    // kept to fill them in.
    const auto params = Build::answer(examResultId, usedTime, suitId, probId, probResult, optionIds, optionResults);
    return networkManager().getDataWithPath("exam/submitExam", params, std::move(success), std::move(failure));
}

LumoAssessmentRequestManager::Transfer LumoAssessmentRequestManager::getExamTestProviceResult(
    const foundation::Value& examResultId, Success success, Failure failure)
{
    Params params;
    params.add("examResultId", examResultId);
    return networkManager().getDataWithPath(
        "exam/queryExamTestProviceResult", params, std::move(success), std::move(failure));
}

LumoAssessmentRequestManager::Transfer LumoAssessmentRequestManager::getTheLastExamResult(
    const foundation::Value& paperId, Success success, Failure failure)
{
    Params params;
    // A paper alone does not single out a result, so the session's user goes with it; the look-up
    // by examResultId above needs no user.
    params.add("paperId", paperId).add("userId", sessionUserId());
    return networkManager().getDataWithPath(
        "exam/queryLatestExamTestProviceResult", params, std::move(success), std::move(failure));
}

LumoAssessmentRequestManager::Transfer LumoAssessmentRequestManager::QueryTestRecommendCoursesByCapabilityDefineId(
    const foundation::Value& capabilityDefineId, long long pageNumber, Success success, Failure failure)
{
    Params params;
    params.add("capabilityDefineId", capabilityDefineId).add("page", pageNumber).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "exam/queryTestAdvicesByCapabilityDefineId", params, std::move(success), std::move(failure));
}
