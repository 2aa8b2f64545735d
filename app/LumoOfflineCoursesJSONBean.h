#pragma once

// The answer of the offline read-mark upload: the service's envelope. `flag` is read as a truth
// value (a number or a truth, as the service sends it); every field is optional and maps the
// service key of the same name. Registered by its class name.
#include "platform/foundation/Json.h"
#include "platform/foundation/Number.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/Text.h"

class LumoOfflineCoursesJSONBean : public foundation::Object {
    LUMO_OBJECT(LumoOfflineCoursesJSONBean)
public:
    foundation::Number flag;
    foundation::Text msg;
    foundation::Number code;
    foundation::Text errorCode;
    foundation::Json result;

    LumoOfflineCoursesJSONBean();
};
BOOST_DESCRIBE_STRUCT(LumoOfflineCoursesJSONBean, (foundation::Object), (flag, msg, code, errorCode, result))
