#pragma once

// One named setting of a module, page or function of the module configuration. A JSON null in
// a field reads as "" after parsing; a key the server left out leaves its field absent.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoAttributeConfig : public foundation::Object {
    LUMO_OBJECT(LumoAttributeConfig)
public:
    // From attrCode, e.g. "DISPLAY_MODULE_FLAG".
    foundation::Text attributeCode;
    // From attrName.
    foundation::Text name;
    // From attrValue; "N" switches its feature off.
    foundation::Text value;

    static std::shared_ptr<LumoAttributeConfig> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAttributeConfig, (foundation::Object), (attributeCode, name, value))
