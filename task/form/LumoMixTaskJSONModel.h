#pragma once

// The answer of a form task item: the service's envelope with the form under `result`. It is
// filled from the answer, edited by the form screen and handed back whole to be submitted.
// Every field is optional and maps the service key of the same name; an absent field is never
// written back. Registered by its class name.
#include "task/form/MixTaskResultJSONModel.h"

#include <memory>

class LumoMixTaskJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoMixTaskJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    std::shared_ptr<MixTaskResultJSONModel> result;

    LumoMixTaskJSONModel();
};
BOOST_DESCRIBE_STRUCT(LumoMixTaskJSONModel, (foundation::Object), (flag, code, msg, result))
