/*
 * Copies the result of a quick login into a plain value, starting from the struct's defaults.
 */
#include "login/UserRegistrationInfo.h"

#include "platform/foundation/values/JsonReader.h"

UserRegistrationInfo UserRegistrationInfo::initWithDictionary(const foundation::Json& result)
{
    const foundation::JsonReader reader(result);
    UserRegistrationInfo info;
    // Assigned only when a number was read; otherwise the default 0 stays.
    if (const foundation::Number id = reader["userId"].number(); id.hasValue())
        info.userId = id;
    info.mobile = reader["mobile"].stringValue();
    info.username = reader["username"].stringValue();
    info.orgId = reader["orgId"].stringValue();
    info.svcCode = reader["svcCode"].stringValue();
    return info;
}
