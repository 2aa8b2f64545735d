/*
 * Declares a level as a reflected record whose bounds and label can be filled from JSON or left at
 * their defaults.
 */
#pragma once

// One level of the older report's total-score scale.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoAssessmentResultItemInfo : public foundation::Object {
    LUMO_OBJECT(LumoAssessmentResultItemInfo)
public:
    // Inclusive.
    long long minScore = 0;
    // Inclusive.
    long long maxScore = 0;
    // The level's name in the level strip.
    foundation::Text descriptionStr;

    LumoAssessmentResultItemInfo() = default;
    // Explicit, so a Json value does not turn into a level by implicit conversion.
    explicit LumoAssessmentResultItemInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAssessmentResultItemInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAssessmentResultItemInfo> resultItemInfoWithDictionary(
        const foundation::Json& dictionary);
};
// Lists the members for reflection; a field added to the class has to be added here too, or code
// that walks this description will not see it.
BOOST_DESCRIBE_STRUCT(LumoAssessmentResultItemInfo, (foundation::Object), (minScore, maxScore, descriptionStr))
