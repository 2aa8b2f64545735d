/*
 * Turns one service record into a task item, copying the fields one by one under the service's key
 * names.
 */
#include "task/TaskDetailInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Runs during static initialisation; the comma expression registers the class and then yields
// true.
const bool taskDetailInfoRegistered = (foundation::registerClasses<TaskDetailInfo>(), true);

} // namespace

TaskDetailInfo::TaskDetailInfo(const foundation::Json& dictionary)
{
    (void)taskDetailInfoRegistered;
    const foundation::JsonReader record(dictionary);
    taskItemId = record["id"].number();
    objcetId = record["objId"].number();
    objectName = record["objName"].text();
    // Only level 1 means required; other levels leave the item optional.
    isRequired = record["requireLevel"].integerValue() == 1;
    examinationType = static_cast<unsigned long>(record["objType"].integerValue());
    taskDetailStateType = static_cast<unsigned long>(record["state"].integerValue());
    typeName = record["objTypeName"].text();
    // Comes last, so that it works on an object whose fields have all been assigned.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<TaskDetailInfo> TaskDetailInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<TaskDetailInfo>(dictionary);
}
