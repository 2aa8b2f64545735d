#pragma once

// The whole answer of a series list: the envelope and the series. Read by the JSON-to-model
// mapper; every field optional.
#include "foundations/themes/NewSeriesVo.h"

class LumoThemeItemJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoThemeItemJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    foundation::Text errorCode;
    foundation::Text errorDetail;
    // The total number of items.
    foundation::Number size;
    std::optional<std::vector<std::shared_ptr<NewSeriesVo>>> result;

    LumoThemeItemJSONModel();
};
BOOST_DESCRIBE_STRUCT(LumoThemeItemJSONModel, (foundation::Object), (flag, code, msg, errorCode, errorDetail, size, result))
