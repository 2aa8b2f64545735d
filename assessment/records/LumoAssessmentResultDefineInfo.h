#pragma once

// The level definition a user reached in one dimension of the older report.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoAssessmentResultDefineInfo : public foundation::Object {
    LUMO_OBJECT(LumoAssessmentResultDefineInfo)
public:
    // The key of the level's recommended courses.
    foundation::Value id;
    // From `description`.
    foundation::Text desc;
    // The level reached, shown as "等级：%@".
    foundation::Text name;

    LumoAssessmentResultDefineInfo() = default;
    explicit LumoAssessmentResultDefineInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAssessmentResultDefineInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAssessmentResultDefineInfo, (foundation::Object), (id, desc, name))
