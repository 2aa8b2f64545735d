#pragma once

// One level of the points scheme: its number, title and point range. JSON nulls end as "" or 0;
// absent values stay absent.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class LevelDescInfo : public foundation::Object {
    LUMO_OBJECT(LevelDescInfo)
public:
    foundation::Number level;
    // From `title`.
    foundation::Text levelName;
    // From `minScore` and `maxScore`.
    foundation::Number levelMinScore;
    foundation::Number levelMaxScore;

    LevelDescInfo() = default;
    explicit LevelDescInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LevelDescInfo, (foundation::Object), (level, levelName, levelMinScore, levelMaxScore))
