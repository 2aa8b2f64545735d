#pragma once

// One sign-in that a beacon serves: a class's sign-in period as the sign-in list sends it. Every
// field is optional and maps the service key of its name; times are milliseconds since 1970.
// Registered by its class name.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class SignDefineVo : public foundation::Object {
    LUMO_OBJECT(SignDefineVo)
public:
    // Sent as signDefineId.
    foundation::Number id;
    foundation::Number classId;
    // The row's text in the sign-in list.
    foundation::Text name;
    foundation::Number beginTime;
    foundation::Number endTime;
    // Not used.
    foundation::Number signUrl;

    SignDefineVo();
};
BOOST_DESCRIBE_STRUCT(SignDefineVo, (foundation::Object), (id, classId, name, beginTime, endTime, signUrl))
