#pragma once

// One course of a level's summary (`courseLs`): the course, its title and its column, shown as
// a row of the summary's course list. Nulls become empty after filling; absent keys stay absent.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoAdvantureSummaryCourseInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureSummaryCourseInfo)
public:
    foundation::Number courseId;
    foundation::Text title;
    foundation::Text columnName;

    LumoAdvantureSummaryCourseInfo() = default;
    explicit LumoAdvantureSummaryCourseInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureSummaryCourseInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureSummaryCourseInfo, (foundation::Object), (courseId, title, columnName))
