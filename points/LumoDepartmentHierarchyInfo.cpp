/*
 * Converts a department between its JSON record and typed fields; reading and writing use the same
 * two keys.
 */
#include "points/LumoDepartmentHierarchyInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

LumoDepartmentHierarchyInfo::LumoDepartmentHierarchyInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader record(dictionary);
    departmentName = record["deptName"].text();
    departmentId = record["deptId"].number();
    // Needs both fields filled first; a null replaced here is also written by toDictionary as its
    // replacement, not as null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoDepartmentHierarchyInfo> LumoDepartmentHierarchyInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoDepartmentHierarchyInfo>(dictionary);
}

foundation::Json LumoDepartmentHierarchyInfo::toDictionary() const
{
    return {{"deptName", departmentName.str()}, {"deptId", departmentId.toJson()}};
}
