#pragma once

// The result of one dimension of a model in an assessment report.
#include "assessment/records/LumoNewAssessmentLevelItemInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoNewAssessmentDimensionResultInfo : public foundation::Object {
    LUMO_OBJECT(LumoNewAssessmentDimensionResultInfo)
public:
    foundation::Value Id;
    // The model result it belongs to.
    foundation::Value resultId;
    foundation::Value comId;
    // Histogram bar title.
    foundation::Text comName;
    foundation::Text comCode;
    // Short mark; matched against the model's `score` in reports of kind 2.
    foundation::Text comMark;
    foundation::Text comDesc;
    foundation::Text score;
    foundation::Value levelId;
    foundation::Value levelItemId;
    foundation::Text levelName;
    foundation::Text levelCode;
    foundation::Text levelDesc;
    // The dimension's level scale.
    std::vector<std::shared_ptr<LumoNewAssessmentLevelItemInfo>> levelItemInfos;

    LumoNewAssessmentDimensionResultInfo() = default;
    explicit LumoNewAssessmentDimensionResultInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoNewAssessmentDimensionResultInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoNewAssessmentDimensionResultInfo, (foundation::Object),
    (Id, resultId, comId, comName, comCode, comMark, comDesc, score, levelId, levelItemId, levelName, levelCode,
        levelDesc, levelItemInfos))
