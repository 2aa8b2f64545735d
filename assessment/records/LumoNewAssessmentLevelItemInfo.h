#pragma once

// One level of a report's level scale. Scales come in ascending order, the top
// level last.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoNewAssessmentLevelItemInfo : public foundation::Object {
    LUMO_OBJECT(LumoNewAssessmentLevelItemInfo)
public:
    foundation::Value Id;
    foundation::Value levelId;
    // Label of the level row.
    foundation::Text name;
    foundation::Text code;
    // From `description`.
    foundation::Text desc;
    foundation::Text minScore;
    // The top level's `maxScore` is the full mark of its scale.
    foundation::Text maxScore;
    // From `modId`.
    foundation::Value modID;
    foundation::Value modTime;

    LumoNewAssessmentLevelItemInfo() = default;
    explicit LumoNewAssessmentLevelItemInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoNewAssessmentLevelItemInfo> initWithDictionary(const foundation::Json& dictionary);

    // The full mark of a scale: the numeric value of the last level's `maxScore`,
    // 0 for no level.
    static double fullMarkOf(const std::vector<std::shared_ptr<LumoNewAssessmentLevelItemInfo>>& levelItems);
};
BOOST_DESCRIBE_STRUCT(LumoNewAssessmentLevelItemInfo, (foundation::Object),
    (Id, levelId, name, code, desc, minScore, maxScore, modID, modTime))
