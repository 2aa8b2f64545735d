/*
 * Collects a node's attributes from JSON and looks them up by code, each lookup building on the
 * one before: entry, then text, then number.
 */
#include "app/config/LumoBaseFunctionConfig.h"

#include "platform/foundation/text/Conversions.h"

bool LumoBaseFunctionConfig::isSameCode(const foundation::Text& a, const foundation::Text& b)
{
    // Compares the texts exactly, so upper and lower case differ.
    return a.hasValue() && b.hasValue() && a.str() == b.str();
}

foundation::Number LumoBaseFunctionConfig::integerNumber(const foundation::Text& text)
{
    // Checked first, so that a missing text does not turn into a number.
    if (text.isNothing())
        return {};
    return foundation::Number(foundation::integerValueOf(text.str()));
}

std::shared_ptr<LumoAttributeConfig> LumoBaseFunctionConfig::attributeConfigWithAttributeCode(
    const foundation::Text& code) const
{
    for (const auto& attribute : attributeConfigs)
        if (isSameCode(attribute->attributeCode, code))
            return attribute;
    return nullptr;
}

foundation::Text LumoBaseFunctionConfig::attributeStringValueWithAttributeCode(const foundation::Text& code) const
{
    const auto attribute = attributeConfigWithAttributeCode(code);
    return attribute ? attribute->value : foundation::Text();
}

foundation::Number LumoBaseFunctionConfig::attributeNumberValueWithAttributeCode(const foundation::Text& code) const
{
    return integerNumber(attributeStringValueWithAttributeCode(code));
}

void LumoBaseFunctionConfig::readAttributes(const foundation::JsonReader& list)
{
    // Entries are appended to what the list already holds, so a second call on the same node would
    // repeat them.
    for (const auto& item : list.arrayValue())
        if (item.is_object())
            attributeConfigs.push_back(LumoAttributeConfig::initWithDictionary(item));
}
