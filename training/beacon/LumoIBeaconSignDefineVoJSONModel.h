#pragma once

// The answer of a beacon's sign-in list: the service's envelope with the sign-ins under
// `result`, in the service's order. Every field is optional. Registered by its class name.
#include "training/beacon/SignDefineVo.h"

#include <memory>
#include <vector>

class LumoIBeaconSignDefineVoJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoIBeaconSignDefineVoJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Number size;
    foundation::Text msg;
    foundation::Text errorCode;
    foundation::Text errorDetail;
    std::vector<std::shared_ptr<SignDefineVo>> result;

    LumoIBeaconSignDefineVoJSONModel();

    // `flag` as a truth value.
    bool getTheFlay() const { return flag.boolValue(); }
};
BOOST_DESCRIBE_STRUCT(
    LumoIBeaconSignDefineVoJSONModel, (foundation::Object), (flag, code, size, msg, errorCode, errorDetail, result))
