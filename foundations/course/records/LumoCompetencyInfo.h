#pragma once

// One competency tag of a course, as the course lists and course details carry it in
// `compyVoLs`. Filled once from a competency dictionary; absent keys leave fields absent, JSON
// nulls end as "" or 0. Archivable, so that it travels inside archived course details: the count
// read from `courseNum` is archived and restored under `courseNumber`.
#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoCompetencyInfo : public foundation::Object, public foundation::Coding {
    LUMO_OBJECT(LumoCompetencyInfo)
public:
    using List = std::vector<std::shared_ptr<LumoCompetencyInfo>>;

    foundation::Number competencyId;
    foundation::Text competencyName;
    foundation::Text competencyDesc;
    // The number of courses under the competency, from `courseNum`.
    foundation::Number courseNumber;

    LumoCompetencyInfo() = default;
    explicit LumoCompetencyInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCompetencyInfo> initWithDictionary(const foundation::Json& dictionary);
    // One record per element of a `compyVoLs` list, in order; an empty list for anything else.
    static List listWithArray(const foundation::Json& array);
};
BOOST_DESCRIBE_STRUCT(
    LumoCompetencyInfo, (foundation::Object), (competencyId, competencyName, competencyDesc, courseNumber))

// Reads the four competency keys of a dictionary into a record with the four fields
// (`courseNum` into `courseNumber`); absent keys leave fields absent.
template <class Record>
void readCompetencyFields(Record& record, const foundation::Json& dictionary)
{
    const foundation::JsonReader competency(dictionary);
    record.competencyId = competency["competencyId"].number();
    record.competencyName = competency["competencyName"].text();
    record.competencyDesc = competency["competencyDesc"].text();
    record.courseNumber = competency["courseNum"].number();
}
