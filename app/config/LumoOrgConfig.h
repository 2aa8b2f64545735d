#pragma once

// The organisation of the first-page configuration (newOrgInfoVo): its id, which most requests
// send, its code for the login requests, and its name, logo and coin.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class LumoOrgConfig : public foundation::Object {
    LUMO_OBJECT(LumoOrgConfig)
public:
    foundation::Number id;
    foundation::Text code;
    foundation::Text name;
    foundation::Text logoUrl;
    foundation::Text coinName;
    foundation::Text coinIcon;

    LumoOrgConfig() = default;
    // From newOrgInfoVo (may be absent); nulls become "" and 0.
    explicit LumoOrgConfig(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoOrgConfig, (foundation::Object), (id, code, name, logoUrl, coinName, coinIcon))
