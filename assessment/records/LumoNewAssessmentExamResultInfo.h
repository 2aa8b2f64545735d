/*
 * Declares the record between a report and its model results, with its own score, level and scale
 * beside the list of models. Building it from JSON fills the nested lists as well, while a
 * default-made one starts with both lists empty. The children are held by shared pointer, so a
 * holder can keep one alive after this record is gone.
 */
#pragma once

// The exam result of an assessment report: the results per model.
#include "assessment/records/LumoNewAssessmentLevelItemInfo.h"
#include "assessment/records/LumoNewAssessmentModelResultInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoNewAssessmentExamResultInfo : public foundation::Object {
    LUMO_OBJECT(LumoNewAssessmentExamResultInfo)
public:
    foundation::Value Id;
    // The report it belongs to.
    foundation::Value resultId;
    foundation::Value examId;
    foundation::Text examCode;
    foundation::Value examResultId;
    foundation::Text score;
    // Both times are kept as generic values; this class neither parses nor compares them.
    foundation::Value startTime;
    foundation::Value finishTime;
    long long state = 0;
    foundation::Value examLevelId;
    foundation::Value examLevelItemId;
    foundation::Text levelName;
    foundation::Text levelCode;
    foundation::Text levelDesc;
    // The model results, in the service's order.
    std::vector<std::shared_ptr<LumoNewAssessmentModelResultInfo>> modelResultInfos;
    std::vector<std::shared_ptr<LumoNewAssessmentLevelItemInfo>> levelItemInfos;

    LumoNewAssessmentExamResultInfo() = default;
    explicit LumoNewAssessmentExamResultInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoNewAssessmentExamResultInfo> initWithDictionary(const foundation::Json& dictionary);
};
// Reflection sees just the members named here, so a new field needs an entry in this list as well
// as in the class.
BOOST_DESCRIBE_STRUCT(LumoNewAssessmentExamResultInfo, (foundation::Object),
    (Id, resultId, examId, examCode, examResultId, score, startTime, finishTime, state, examLevelId, examLevelItemId,
        levelName, levelCode, levelDesc, modelResultInfos, levelItemInfos))
