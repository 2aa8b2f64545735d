#pragma once

// The result of one model in an assessment report.
#include "assessment/records/LumoNewAssessmentDimensionResultInfo.h"
#include "assessment/records/LumoNewAssessmentLevelItemInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoNewAssessmentModelResultInfo : public foundation::Object {
    LUMO_OBJECT(LumoNewAssessmentModelResultInfo)
public:
    foundation::Value Id;
    // The exam result it belongs to.
    foundation::Value examResultId;
    foundation::Value modelId;
    // Radar axis label and card title.
    foundation::Text modelName;
    foundation::Text modelCode;
    foundation::Text modelDesc;
    // Kind 1: the model's score. Kind 2: the mark of the dimension shown in the
    // score line.
    foundation::Text score;
    long long state = 0;
    foundation::Value levelId;
    // The level reached; its recommended courses are requested by it.
    foundation::Value levelItemId;
    foundation::Text levelName;
    foundation::Text levelCode;
    foundation::Text levelDesc;
    // The dimension results, in the service's order.
    std::vector<std::shared_ptr<LumoNewAssessmentDimensionResultInfo>> comResultInfos;
    // The model's level scale.
    std::vector<std::shared_ptr<LumoNewAssessmentLevelItemInfo>> levelItemInfos;

    LumoNewAssessmentModelResultInfo() = default;
    explicit LumoNewAssessmentModelResultInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoNewAssessmentModelResultInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoNewAssessmentModelResultInfo, (foundation::Object),
    (Id, examResultId, modelId, modelName, modelCode, modelDesc, score, state, levelId, levelItemId, levelName,
        levelCode, levelDesc, comResultInfos, levelItemInfos))
