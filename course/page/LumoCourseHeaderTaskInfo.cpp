/*
 * Reads a to-do task's title and id from a JSON dictionary for the course page's task row. The
 * null replacement follows both reads, so it covers the two fields.
 */
#include "course/page/LumoCourseHeaderTaskInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoCourseHeaderTaskInfoRegistered = (foundation::registerClasses<LumoCourseHeaderTaskInfo>(), true);

} // namespace

LumoCourseHeaderTaskInfo::LumoCourseHeaderTaskInfo(const foundation::Json& dictionary)
{
    (void)lumoCourseHeaderTaskInfoRegistered;
    const foundation::JsonReader task(dictionary);
    // The title comes from the key "title", while the id's key matches its field name.
    taskTitle = task["title"].text();
    taskId = task["taskId"].number();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCourseHeaderTaskInfo> LumoCourseHeaderTaskInfo::initWithCourseHeaderTaskInfo(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoCourseHeaderTaskInfo>(dictionary);
}
