#pragma once

// One course entry of a training class record (an element of its "courses"): the course, its
// class and its teacher. JSON nulls read as "" and 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoManageClassCourseInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassCourseInfo)
public:
    foundation::Number id;
    foundation::Number classId;
    foundation::Text name;
    foundation::Text teacher; // `teacherName`
    foundation::Number teacherId;

    LumoManageClassCourseInfo() = default;
    explicit LumoManageClassCourseInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassCourseInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoManageClassCourseInfo, (foundation::Object), (id, classId, name, teacher, teacherId))
