#pragma once

// The whole answer of the open-class list: the envelope and the classes. Read by the
// JSON-to-model mapper; every field optional, so an answer without `result` has no classes.
#include "foundations/course/records/LumoResultJSONModel.h"

#include <memory>
#include <vector>

class LumoOpenClassJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoOpenClassJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    std::vector<std::shared_ptr<LumoResultJSONModel>> result;

    LumoOpenClassJSONModel();
};
BOOST_DESCRIBE_STRUCT(LumoOpenClassJSONModel, (foundation::Object), (flag, code, msg, result))
