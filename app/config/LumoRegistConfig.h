#pragma once

// One registration way the organisation offers: its function code and title.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class LumoRegistConfig : public foundation::Object {
    LUMO_OBJECT(LumoRegistConfig)
public:
    foundation::Text functionCode;
    foundation::Text name;

    LumoRegistConfig() = default;
    // From {registerWayCode, registerWayName}.
    explicit LumoRegistConfig(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoRegistConfig, (foundation::Object), (functionCode, name))
