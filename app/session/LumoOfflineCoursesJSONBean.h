#pragma once

// The answer of the offline read-mark upload: the service's envelope. `flag` is read as a truth
// value (a number or a truth, as the service sends it); every field is optional and maps the
// service key of the same name. Registered by its class name.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class LumoOfflineCoursesJSONBean : public foundation::Object {
    LUMO_OBJECT(LumoOfflineCoursesJSONBean)
public:
    foundation::Number flag;
    foundation::Text msg;
    foundation::Number code;
    foundation::Text errorCode;
    foundation::Text errorDetail;
    foundation::Json result;

    LumoOfflineCoursesJSONBean();
};
BOOST_DESCRIBE_STRUCT(LumoOfflineCoursesJSONBean, (foundation::Object), (flag, msg, code, errorCode, errorDetail, result))
