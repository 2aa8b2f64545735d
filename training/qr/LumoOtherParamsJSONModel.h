#pragma once

// The class part of a class QR code's JSON payload: the class id (as text), the sign-in
// definition's id (carried, never read here) and the class name. Every field is optional and maps
// the key of the same name. Registered by its class name.
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class LumoOtherParamsJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoOtherParamsJSONModel)
public:
    foundation::Text classId;
    foundation::Text signDefineId;
    foundation::Text className;

    LumoOtherParamsJSONModel();
};
BOOST_DESCRIBE_STRUCT(LumoOtherParamsJSONModel, (foundation::Object), (classId, signDefineId, className))
