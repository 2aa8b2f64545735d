/*
 * Reads a course entry from its JSON record through a JsonReader, key by key, and replaces nulls
 * at the end, so the object is ready to use once the constructor returns.
 */
#include "training/LumoManageClassCourseInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoManageClassCourseInfoRegistered = (foundation::registerClasses<LumoManageClassCourseInfo>(), true);

} // namespace

LumoManageClassCourseInfo::LumoManageClassCourseInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassCourseInfoRegistered;
    const foundation::JsonReader record(dictionary);
    id = record["id"].number();
    classId = record["classId"].number();
    name = record["name"].text();
    teacher = record["teacherName"].text();
    teacherId = record["teacherId"].number();
    // Has to stay last: it works on the fields already read, so a field assigned below it would
    // keep its JSON null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassCourseInfo> LumoManageClassCourseInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassCourseInfo>(dictionary);
}
