#pragma once

// The requests of the newer assessments: their list, the user's report and the recommended
// content of a level item.
//
// No state, one request per operation. The list always sends `groupId`: the stored person group,
// or -1 when none is stored.
#include "api/LumoSharedRequest.h"

class LumoNewAssessmentRequestManager : public LumoSharedRequest {
public:
    // The person group sent when none is stored.
    static constexpr long long kNoPersonGroup = -1;

    static Transfer GeUserReportWithId(const foundation::Value& cpqId, Success success, Failure failure);
    static Transfer GetAssessmentListWithType(
        unsigned long long type, long long pageNumber, Success success, Failure failure);
    static Transfer GetRecommendEvaluationContentWithLevelItemId(
        const foundation::Value& levelItemId, long long page, Success success, Failure failure);
};
