#pragma once

// One item of a task (an element of `result` of task/getTaskItems): the object it points to
// (course, exam, level, feedback item or form), its name and type name, whether it is required,
// and its state, which the detail list sets to done when a finishing screen reports the item.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class TaskDetailInfo : public foundation::Object {
    LUMO_OBJECT(TaskDetailInfo)
public:
    // Item states of the service.
    static constexpr unsigned long kStateFinished = 2;
    static constexpr unsigned long kStateFinishedLate = 3;

    // `id`.
    foundation::Number taskItemId;
    // `objId`: the course, exam activity, level, feedback item or form.
    foundation::Number objcetId;
    // `objName`.
    foundation::Text objectName;
    // `requireLevel` 1.
    bool isRequired = false;
    // `objType`: the launcher's type.
    unsigned long examinationType = 0;
    // `state`: 2 finished, 3 finished after the task's end, other values open.
    unsigned long taskDetailStateType = 0;
    // `objTypeName`, shown in the tag.
    foundation::Text typeName;

    TaskDetailInfo() = default;
    explicit TaskDetailInfo(const foundation::Json& dictionary);
    static std::shared_ptr<TaskDetailInfo> initWithDictionary(const foundation::Json& dictionary);

    // State 2 or 3.
    bool isFinished() const
    {
        return taskDetailStateType == kStateFinished || taskDetailStateType == kStateFinishedLate;
    }
};
BOOST_DESCRIBE_STRUCT(TaskDetailInfo, (foundation::Object),
    (taskItemId, objcetId, objectName, isRequired, examinationType, taskDetailStateType, typeName))
