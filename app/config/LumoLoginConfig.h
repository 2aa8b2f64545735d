#pragma once

// One login way the organisation offers: the function code the registry maps to a login screen,
// and the tab title.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class LumoLoginConfig : public foundation::Object {
    LUMO_OBJECT(LumoLoginConfig)
public:
    foundation::Text functionCode;
    foundation::Text name;

    LumoLoginConfig() = default;
    // From {loginWayCode, loginWayName}.
    explicit LumoLoginConfig(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoLoginConfig, (foundation::Object), (functionCode, name))
