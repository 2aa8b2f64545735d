#pragma once

// The requests of the competency assessments that run as exams: paper lists by person group, a
// paper, starting an assessment, saving and submitting one answer, the test result of an exam
// result, the latest test result of a paper and the recommended courses of an ability.
//
// No state, one request per operation. The two paper lists always send `personGroupId`: the
// stored person group, or -1 when none is stored.
#include "api/LumoSharedRequest.h"

class LumoAssessmentRequestManager : public LumoSharedRequest {
public:
    // The paper type of assessments, sent as text.
    static constexpr const char* kAssessmentPaperType = "5";
    // The person group sent when none is stored.
    static constexpr long long kNoPersonGroup = -1;

    static Transfer queryExamActivityListByPage(long long page, Success success, Failure failure);
    static Transfer queryExamByMyJoinExam(
        const foundation::Value& needOthers, long long page, Success success, Failure failure);
    static Transfer findExamPaperById(const foundation::Value& paperId, Success success, Failure failure);
    static Transfer getNewExam(const foundation::Value& examId, long long type, Success success, Failure failure);
    // Save or submit one answer; the option ids and results are lists, form-encoded into the query.
    static Transfer saveExamProcess(const foundation::Value& examResultId, long long usedTime,
        const foundation::Value& suitId, const foundation::Value& probId, const foundation::Value& probResult,
        const foundation::Value& optionIds, const foundation::Value& optionResults, Success success,
        Failure failure);
    static Transfer submitExam(const foundation::Value& examResultId, long long usedTime,
        const foundation::Value& suitId, const foundation::Value& probId, const foundation::Value& probResult,
        const foundation::Value& optionIds, const foundation::Value& optionResults, Success success,
        Failure failure);
    static Transfer getExamTestProviceResult(const foundation::Value& examResultId, Success success, Failure failure);
    static Transfer getTheLastExamResult(const foundation::Value& paperId, Success success, Failure failure);
    static Transfer QueryTestRecommendCoursesByCapabilityDefineId(
        const foundation::Value& capabilityDefineId, long long pageNumber, Success success, Failure failure);
};
