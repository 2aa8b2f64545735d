/*
 * Parses one attribute entry of the server's configuration into three texts.
 */
#include "app/config/LumoAttributeConfig.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"

std::shared_ptr<LumoAttributeConfig> LumoAttributeConfig::initWithDictionary(const foundation::Json& dictionary)
{
    const foundation::JsonReader reader(dictionary);
    auto attribute = std::make_shared<LumoAttributeConfig>();
    attribute->attributeCode = reader["attrCode"].text();
    attribute->name = reader["attrName"].text();
    attribute->value = reader["attrValue"].text();
    // Has to follow the three reads, since it works on what they left in the fields.
    foundation::JsonModel::replaceNullProperties(*attribute);
    return attribute;
}
