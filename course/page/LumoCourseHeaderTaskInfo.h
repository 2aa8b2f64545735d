#pragma once

// One to-do learning task of the course page's task row. Filled once from a task object; JSON
// nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoCourseHeaderTaskInfo : public foundation::Object {
    LUMO_OBJECT(LumoCourseHeaderTaskInfo)
public:
    // From title.
    foundation::Text taskTitle;
    foundation::Number taskId;

    LumoCourseHeaderTaskInfo() = default;
    explicit LumoCourseHeaderTaskInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCourseHeaderTaskInfo> initWithCourseHeaderTaskInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoCourseHeaderTaskInfo, (foundation::Object), (taskTitle, taskId))
