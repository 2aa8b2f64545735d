#pragma once

// The parameters of one form field. The client gives them no meaning and sends them back as
// received; an absent one is never written back. Registered by its class name.
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class MixTaskParamsJSONModel : public foundation::Object {
    LUMO_OBJECT(MixTaskParamsJSONModel)
public:
    foundation::Text maxsize;
    foundation::Text pwidth;

    MixTaskParamsJSONModel();
};
BOOST_DESCRIBE_STRUCT(MixTaskParamsJSONModel, (foundation::Object), (maxsize, pwidth))
