#pragma once

// The whole answer of the theme menu request: the envelope and the menu content. Read by the
// JSON-to-model mapper; every field optional.
#include "foundations/themes/ClassOrSeriesVo.h"

class LumoThemeHeadJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoThemeHeadJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    foundation::Text errorCode;
    foundation::Text errorDetail;
    // The total number of items.
    foundation::Number size;
    std::shared_ptr<ClassOrSeriesVo> result;

    LumoThemeHeadJSONModel();
};
BOOST_DESCRIBE_STRUCT(LumoThemeHeadJSONModel, (foundation::Object), (flag, code, msg, errorCode, errorDetail, size, result))
