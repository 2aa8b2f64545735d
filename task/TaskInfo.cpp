/*
 * Turns one service record into a task and works out the values that depend on the current time.
 * Completion by item counts and the service's state are kept apart, and neither is derived from
 * the other.
 */
#include "task/TaskInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool taskInfoRegistered = (foundation::registerClasses<TaskInfo>(), true);

} // namespace

TaskInfo::TaskInfo(const foundation::Json& dictionary)
{
    (void)taskInfoRegistered;
    const foundation::JsonReader record(dictionary);
    taskId = record["taskId"].number();
    title = record["title"].text();
    taskFinishedCount = record["taskItemFinishedCount"].number();
    taskCount = record["taskItemCount"].number();
    // The second test keeps a task with 0 of 0 items from counting as complete.
    isComplete = taskFinishedCount.integerValue() == taskCount.integerValue() && taskCount.integerValue() != 0;
    taskStateType = record["state"].intValue();
    beginTimestamp = record["beginTime"].number();
    endTimestamp = record["endTime"].number();
    beginTimeString = LumoSandglass::dataWithTimestamp(record["beginTime"].value(), kTimeFormat);
    endTimeString = LumoSandglass::dataWithTimestamp(record["endTime"].value(), kTimeFormat);
    secondsLeft = LumoSandglass::someTimeLeftWithTimestamp(record["endTime"].value());
    // Needs beginTimestamp already read, and both sides in milliseconds.
    isNotStart = beginTimestamp.integerValue() < LumoSandglass::timestamp();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<TaskInfo> TaskInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<TaskInfo>(dictionary);
}

float TaskInfo::progress() const
{
    const long long finished = taskFinishedCount.integerValue();
    const long long count = taskCount.integerValue();
    // Guards the division against a zero count. The casts below keep the fraction that
    // whole-number division would lose: 3 of 4 gives 0.75, not 0.
    if (finished < 1 || count < 1)
        return 0;
    return static_cast<float>(finished) / static_cast<float>(count);
}
