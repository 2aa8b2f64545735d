#pragma once

// One topical or column as the theme lists show it: its id, name, cover picture, type code and
// teacher. Filled once from a topical dictionary of the service; absent keys leave object
// fields absent (the type 0), JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoThemeInfo : public foundation::Object {
    LUMO_OBJECT(LumoThemeInfo)
public:
    // The type codes of topicals and of the theme screens that show them.
    static constexpr unsigned long long kTypeTopical = 1; // "主题"
    static constexpr unsigned long long kTypeColumn = 2; // "栏目"
    static constexpr unsigned long long kTypeCoursePage = 3; // the course page's suggestions

    // From `topicalId`.
    foundation::Number id;
    foundation::Text topicalUuid;
    // From `topicalName`.
    foundation::Text name;
    // The cover picture, from `smallIconUrl`.
    foundation::Text imageUrl;
    // From `topicalColumnType`.
    unsigned long long type = 0;
    foundation::Number teacherId;
    foundation::Text teacherName;
    // The teacher's head picture, from `teacherHead`.
    foundation::Text teacherImageUrl;

    LumoThemeInfo() = default;
    explicit LumoThemeInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoThemeInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(
    LumoThemeInfo, (foundation::Object), (id, topicalUuid, name, imageUrl, type, teacherId, teacherName, teacherImageUrl))
