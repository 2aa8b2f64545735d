#pragma once

// The older assessment report: total score on a level scale, the participants'
// average and one result per dimension.
#include "assessment/records/LumoAssessmentResultItemInfo.h"
#include "assessment/records/LumoAssessmentSuitResultInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoAssessmentResultInfo : public foundation::Object {
    LUMO_OBJECT(LumoAssessmentResultInfo)
public:
    // From `name`.
    foundation::Text reportName;
    long long score = 0;
    long long totalScore = 0;
    // The total score's level scale.
    std::vector<std::shared_ptr<LumoAssessmentResultItemInfo>> resultItemInfo;
    // The dimension results.
    std::vector<std::shared_ptr<LumoAssessmentSuitResultInfo>> suitResultInfo;
    long long avgScore = 0;

    LumoAssessmentResultInfo() = default;
    explicit LumoAssessmentResultInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAssessmentResultInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAssessmentResultInfo> resultInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAssessmentResultInfo, (foundation::Object),
    (reportName, score, totalScore, resultItemInfo, suitResultInfo, avgScore))
