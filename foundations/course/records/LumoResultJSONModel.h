#pragma once

// One class of the open-class list answer. Read by the JSON-to-model mapper; every field
// optional.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class LumoResultJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoResultJSONModel)
public:
    foundation::Number id;
    foundation::Text code;
    foundation::Text name;

    LumoResultJSONModel();
};
BOOST_DESCRIBE_STRUCT(LumoResultJSONModel, (foundation::Object), (id, code, name))
