#pragma once

// A theme's details as its page shows them: the header (picture, name, description, the teacher
// of a column) and the stages, each with its courses in answer order. Filled once from the
// `result` dictionary of the details answer; JSON nulls end as "" or 0, and a missing or
// unreadable stage list is an empty one.
#include "foundations/course/records/LumoCourseInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoThemeDetailsSectionInfo : public foundation::Object {
    LUMO_OBJECT(LumoThemeDetailsSectionInfo)

public:
    // From `stageId`.
    foundation::Number id;
    // From `stageName`.
    foundation::Text name;
    // From `description`.
    foundation::Text desc;
    // From `courseLs`.
    std::vector<std::shared_ptr<LumoCourseInfo>> courseInfos;

    LumoThemeDetailsSectionInfo() = default;
    explicit LumoThemeDetailsSectionInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoThemeDetailsSectionInfo> initWithDictionary(const foundation::Json& dictionary);
};

BOOST_DESCRIBE_STRUCT(LumoThemeDetailsSectionInfo, (foundation::Object), (id, name, desc))

class LumoThemeDetailsInfo : public foundation::Object {
    LUMO_OBJECT(LumoThemeDetailsInfo)

public:
    // From `topicalId`.
    foundation::Number id;
    // From `topicalName`.
    foundation::Text name;
    // From `description`.
    foundation::Text desc;
    // The header picture, from `detailIconUrl`.
    foundation::Text imageUrl;
    // From `stageLs`.
    std::vector<std::shared_ptr<LumoThemeDetailsSectionInfo>> sectionInfos;
    // From `topicalColumnType`: 1 topical, 2 column.
    unsigned long long type = 0;
    foundation::Number teacherId;
    foundation::Text teacherName;
    // From `teacherHead`.
    foundation::Text teacherImageUrl;

    LumoThemeDetailsInfo() = default;
    explicit LumoThemeDetailsInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoThemeDetailsInfo> initWithDictionary(const foundation::Json& dictionary);

    // A column with a teacher (`teacherId` 1 or more) shows the teacher row.
    bool showsTeacher() const;
};

BOOST_DESCRIBE_STRUCT(
    LumoThemeDetailsInfo, (foundation::Object), (id, name, desc, imageUrl, type, teacherId, teacherName, teacherImageUrl))
