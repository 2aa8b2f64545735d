/*
 * Reads a related course from a JSON dictionary and then runs the null replacement over the filled
 * record.
 */
#include "course/LumoRelateCourseInfo.h"

#include "app/NSObjectReplaceNullProperty.h"

#include "platform/foundation/JsonReader.h"

namespace {

const bool registered = (foundation::registerClasses<LumoRelateCourseInfo>(), true);

} // namespace

LumoRelateCourseInfo::LumoRelateCourseInfo(const foundation::Json& dictionary)
{
    (void)registered;
    const foundation::JsonReader course(dictionary);
    courseId = course["courseId"].number();
    title = course["title"].text();
    smallIcon = course["smallIcon"].text();
    // The key and the field differ in name: "description" in the JSON goes to desc.
    desc = course["description"].text();
    // Must stay after the last read, since a field filled later would miss this pass.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoRelateCourseInfo> LumoRelateCourseInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoRelateCourseInfo>(dictionary);
}
