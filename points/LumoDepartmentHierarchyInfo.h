#pragma once

// One department the ranking filter offers: its name (JSON key `deptName`) and id (`deptId`).
// JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoDepartmentHierarchyInfo : public foundation::Object {
    LUMO_OBJECT(LumoDepartmentHierarchyInfo)
public:
    foundation::Text departmentName;
    foundation::Number departmentId;

    LumoDepartmentHierarchyInfo() = default;
    explicit LumoDepartmentHierarchyInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDepartmentHierarchyInfo> initWithDictionary(const foundation::Json& dictionary);
    // The record as the server writes it ({deptName, deptId}).
    foundation::Json toDictionary() const;
};
BOOST_DESCRIBE_STRUCT(LumoDepartmentHierarchyInfo, (foundation::Object), (departmentName, departmentId))
