#pragma once

// One class of the open-class list answer. Read by the JSON-to-model mapper; every field
// optional.
#include "platform/foundation/Number.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/Text.h"

class LumoResultJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoResultJSONModel)
public:
    foundation::Number id;
    foundation::Text code;
    foundation::Text name;

    LumoResultJSONModel();
};
BOOST_DESCRIBE_STRUCT(LumoResultJSONModel, (foundation::Object), (id, code, name))
