#pragma once

// The answer of the beacon configuration request: the service's envelope with the
// organisation's beacon configuration under `result`. Every field is optional and maps the
// service key of the same name. Registered by its class name.
#include "app/session/OrgConfig.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoIBeaconOrgConfigJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoIBeaconOrgConfigJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Number size;
    foundation::Text msg;
    foundation::Text errorCode;
    foundation::Text errorDetail;
    std::shared_ptr<OrgConfig> result;

    LumoIBeaconOrgConfigJSONModel();
};
BOOST_DESCRIBE_STRUCT(
    LumoIBeaconOrgConfigJSONModel, (foundation::Object), (flag, code, size, msg, errorCode, errorDetail, result))
