#pragma once

// The user's report of one assessment: total score and level, and at most one
// exam result with the results per model and dimension.
#include "assessment/records/LumoNewAssessmentExamResultInfo.h"
#include "assessment/records/LumoNewAssessmentLevelItemInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoNewAssessmentResultInfo : public foundation::Object {
    LUMO_OBJECT(LumoNewAssessmentResultInfo)
public:
    // From `Id` (capital I), unlike every other record.
    foundation::Value Id;
    foundation::Value userId;
    foundation::Value assessmentId;
    foundation::Text assessmentName;
    foundation::Text assessmentCode;
    // The user's total score.
    foundation::Text score;
    // The average total score of all participants.
    foundation::Text avgScore;
    foundation::Text desc;
    foundation::Value startTime;
    foundation::Value finishTime;
    foundation::Value orgId;
    long long state = 0;
    foundation::Value assessmentLevelId;
    foundation::Value assessmentLevelItemId;
    foundation::Text levelName;
    foundation::Text levelCode;
    foundation::Text levelDesc;
    // The kind of report: 1 levels and radar, 2 score sentence and histogram.
    long long comType = 0;
    // From the first of `cpCpqExamRelationResultVos`; none for an absent or empty
    // list.
    std::shared_ptr<LumoNewAssessmentExamResultInfo> assessmentExamResultInfo;
    // The level scale of the total score.
    std::vector<std::shared_ptr<LumoNewAssessmentLevelItemInfo>> levelItems;

    LumoNewAssessmentResultInfo() = default;
    explicit LumoNewAssessmentResultInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoNewAssessmentResultInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoNewAssessmentResultInfo, (foundation::Object),
    (Id, userId, assessmentId, assessmentName, assessmentCode, score, avgScore, desc, startTime, finishTime, orgId,
        state, assessmentLevelId, assessmentLevelItemId, levelName, levelCode, levelDesc, comType,
        assessmentExamResultInfo, levelItems))
