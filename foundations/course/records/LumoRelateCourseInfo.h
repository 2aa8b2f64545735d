#pragma once

// A related course in its own small shape: id, title, picture and description. Filled once
// from a course dictionary; JSON nulls end as "" or 0. The lists themselves carry related
// courses as LumoCourseInfo.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoRelateCourseInfo : public foundation::Object {
    LUMO_OBJECT(LumoRelateCourseInfo)
public:
    foundation::Number courseId;
    foundation::Text title;
    // The picture address.
    foundation::Text smallIcon;
    // From `description`.
    foundation::Text desc;

    LumoRelateCourseInfo() = default;
    explicit LumoRelateCourseInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoRelateCourseInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoRelateCourseInfo, (foundation::Object), (courseId, title, smallIcon, desc))
