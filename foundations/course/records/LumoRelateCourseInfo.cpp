/*
 * Fills the small related-course record from a course dictionary in one pass, with the factory
 * wrapping the constructor in a shared pointer.
 */
#include "foundations/course/records/LumoRelateCourseInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoRelateCourseInfoRegistered = (foundation::registerClasses<LumoRelateCourseInfo>(), true);

} // namespace

LumoRelateCourseInfo::LumoRelateCourseInfo(const foundation::Json& dictionary)
{
    (void)lumoRelateCourseInfoRegistered;
    const foundation::JsonReader course(dictionary);
    courseId = course["courseId"].number();
    title = course["title"].text();
    smallIcon = course["smallIcon"].text();
    desc = course["description"].text();
    // Runs after the four reads because it works on the record's current fields; a field read
    // below it would keep a JSON null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoRelateCourseInfo> LumoRelateCourseInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoRelateCourseInfo>(dictionary);
}
