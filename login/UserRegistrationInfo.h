#pragma once

// The trial account a quick login answers with: who signed in and which organisation (its
// service code) the trial belongs to. Read from the answer's result; nulls and absent values
// read as 0 and "".
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"

struct UserRegistrationInfo {
    foundation::Number userId = 0;
    foundation::Text mobile = "";
    foundation::Text username = "";
    foundation::Text orgId = "";
    foundation::Text svcCode = "";

    static UserRegistrationInfo initWithDictionary(const foundation::Json& result);
};
