#pragma once

// The result of one dimension in the older report; the radar diagram reads its
// title and scores.
#include "assessment/records/LumoAssessmentResultDefineInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoAssessmentSuitResultInfo : public foundation::Object {
    LUMO_OBJECT(LumoAssessmentSuitResultInfo)
public:
    long long score = 0;
    // The dimension's highest possible score.
    long long totalScore = 0;
    // Always present, empty when the service sent none.
    std::shared_ptr<LumoAssessmentResultDefineInfo> resultDefineInfo;
    // From `name`.
    foundation::Text titleStr;
    // From `suitDesc`.
    foundation::Text suitDescStr;

    LumoAssessmentSuitResultInfo() = default;
    explicit LumoAssessmentSuitResultInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAssessmentSuitResultInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAssessmentSuitResultInfo> suitResultInfoWithDictionary(
        const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(
    LumoAssessmentSuitResultInfo, (foundation::Object), (score, totalScore, resultDefineInfo, titleStr, suitDescStr))
