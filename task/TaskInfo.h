#pragma once

// One task of the task lists (an element of `result` of task/getTasks): its title, its item
// counts, its state and its begin and end. The texts of the two moments, the seconds left and
// the started flag are worked out once, when the record is made, and never again while the list
// shows it.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <cstdint>
#include <memory>

class TaskInfo : public foundation::Object {
    LUMO_OBJECT(TaskInfo)
public:
    // Task states of the service.
    static constexpr int kStateCompleted = 2;
    static constexpr int kStateCompletedLate = 3;
    // The pattern of the two moments' texts.
    static constexpr const char* kTimeFormat = "MM.dd HH:mm";

    foundation::Number taskId;
    foundation::Text title;
    // `taskItemFinishedCount` and `taskItemCount`.
    foundation::Number taskFinishedCount;
    foundation::Number taskCount;
    // Every item is finished (and the task has items).
    bool isComplete = false;
    // `state`: 2 completed, 3 completed after the end; anything else is open.
    int taskStateType = 0;
    // Milliseconds since 1970.
    foundation::Number beginTimestamp;
    foundation::Text beginTimeString;
    foundation::Number endTimestamp;
    foundation::Text endTimeString;
    // Whole seconds from the making of the record until the end (negative once past).
    std::int64_t secondsLeft = 0;
    // True when the task HAS started: its begin lies before the moment the record was made.
    bool isNotStart = false;

    TaskInfo() = default;
    explicit TaskInfo(const foundation::Json& dictionary);
    static std::shared_ptr<TaskInfo> initWithDictionary(const foundation::Json& dictionary);

    // The share of finished items, 0 to 1 (single precision), 0 unless both counts are at least 1.
    float progress() const;
};
BOOST_DESCRIBE_STRUCT(TaskInfo, (foundation::Object),
    (taskId, title, taskFinishedCount, taskCount, isComplete, taskStateType, beginTimestamp, beginTimeString,
        endTimestamp, endTimeString, secondsLeft, isNotStart))
