/*
 * Reads the short form of a course, an id and two texts, from its JSON and then replaces the nulls
 * among them.
 */
#include "adventure/records/LumoAdvantureSummaryCourseInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureSummaryCourseInfoRegistered =
    (foundation::registerClasses<LumoAdvantureSummaryCourseInfo>(), true);

} // namespace

LumoAdvantureSummaryCourseInfo::LumoAdvantureSummaryCourseInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureSummaryCourseInfoRegistered;
    const foundation::JsonReader record(dictionary);
    courseId = record["courseId"].number();
    title = record["title"].text();
    columnName = record["columnName"].text();
    // Runs after all three reads, because it can only replace nulls that are already in the
    // fields.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureSummaryCourseInfo> LumoAdvantureSummaryCourseInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureSummaryCourseInfo>(dictionary);
}
