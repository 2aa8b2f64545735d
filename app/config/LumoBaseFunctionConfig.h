#pragma once

// The common base of the module, page and function nodes of the module configuration: the
// node's own attribute list and the lookups in it. A lookup reads only the list of the node it
// is asked on and answers the first entry with the code; a code that holds nothing (absent or
// JSON null) never matches.
#include "app/config/LumoAttributeConfig.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Number.h"

#include <vector>

class LumoBaseFunctionConfig : public foundation::Object {
    LUMO_OBJECT(LumoBaseFunctionConfig)
public:
    // In server order; never absent once parsed.
    std::vector<std::shared_ptr<LumoAttributeConfig>> attributeConfigs;

    std::shared_ptr<LumoAttributeConfig> attributeConfigWithAttributeCode(const foundation::Text& code) const;
    // The value of that entry; absent when there is none.
    foundation::Text attributeStringValueWithAttributeCode(const foundation::Text& code) const;
    // The integer reading of that value; absent when the value is.
    foundation::Number attributeNumberValueWithAttributeCode(const foundation::Text& code) const;

    // Two codes match when both hold a text and the texts are equal.
    static bool isSameCode(const foundation::Text& a, const foundation::Text& b);
    // The integer reading of a text (leading digits after blanks and a sign); absent for nothing.
    static foundation::Number integerNumber(const foundation::Text& text);

protected:
    // Fills attributeConfigs from the dictionaries of a list (anything else adds nothing).
    void readAttributes(const foundation::JsonReader& list);
};
BOOST_DESCRIBE_STRUCT(LumoBaseFunctionConfig, (foundation::Object), (attributeConfigs))
