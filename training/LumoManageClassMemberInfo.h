#pragma once

// One member of a training class, from an element of the member list's `result`: avatar
// address, name, company, user id and sex code (which picks the placeholder avatar). Absent
// keys leave fields absent; JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoManageClassMemberInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassMemberInfo)
public:
    // From "imageurl".
    foundation::Text headUrlString;
    // From "name".
    foundation::Text userName;
    foundation::Text company;
    // From "userid".
    foundation::Number userId;
    foundation::Number sex;

    LumoManageClassMemberInfo() = default;
    explicit LumoManageClassMemberInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassMemberInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoManageClassMemberInfo, (foundation::Object), (headUrlString, userName, company, userId, sex))
