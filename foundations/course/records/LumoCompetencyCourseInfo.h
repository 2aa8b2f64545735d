#pragma once

// A competency with its course count, in the shape of LumoCompetencyInfo but not archivable.
// Filled once from a competency dictionary (`courseNum` into `courseNumber`); JSON nulls end as
// "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoCompetencyCourseInfo : public foundation::Object {
    LUMO_OBJECT(LumoCompetencyCourseInfo)
public:
    foundation::Number competencyId;
    foundation::Text competencyName;
    foundation::Text competencyDesc;
    foundation::Number courseNumber;

    LumoCompetencyCourseInfo() = default;
    explicit LumoCompetencyCourseInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCompetencyCourseInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(
    LumoCompetencyCourseInfo, (foundation::Object), (competencyId, competencyName, competencyDesc, courseNumber))
