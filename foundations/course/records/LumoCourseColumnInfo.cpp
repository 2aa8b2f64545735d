/*
 * Reads a column's id and name from a dictionary, then replaces nulls in the finished record.
 */
#include "foundations/course/records/LumoCourseColumnInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoCourseColumnInfoRegistered = (foundation::registerClasses<LumoCourseColumnInfo>(), true);

} // namespace

LumoCourseColumnInfo::LumoCourseColumnInfo(const foundation::Json& dictionary)
{
    (void)lumoCourseColumnInfoRegistered;
    const foundation::JsonReader column(dictionary);
    columnId = column["columnId"].number();
    columnName = column["columnName"].text();
    // Must stay last: a field read after this call would keep its null. A new field therefore
    // belongs above it, and in the header's description list.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCourseColumnInfo> LumoCourseColumnInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCourseColumnInfo>(dictionary);
}
