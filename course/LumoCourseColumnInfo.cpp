/*
 * Reads a column's id and name from a JSON dictionary. The null replacement runs after both reads,
 * so a field added later must be read before it.
 */
#include "course/LumoCourseColumnInfo.h"

#include "app/NSObjectReplaceNullProperty.h"

#include "platform/foundation/JsonReader.h"

namespace {

// The class is registered as this flag is initialised, before any code needs its value.
const bool registered = (foundation::registerClasses<LumoCourseColumnInfo>(), true);

} // namespace

LumoCourseColumnInfo::LumoCourseColumnInfo(const foundation::Json& dictionary)
{
    (void)registered;
    const foundation::JsonReader column(dictionary);
    columnId = column["columnId"].number();
    columnName = column["columnName"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCourseColumnInfo> LumoCourseColumnInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCourseColumnInfo>(dictionary);
}
