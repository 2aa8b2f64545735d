/*
 * Reads the edition flags and theme colour from the file's dictionary, then derives the edition
 * and its built-in application code from the flags. The edition is not stored: it is worked out at
 * each call, so a changed flag takes effect at once.
 */
#include "app/local/LumoLocalSettingConfig.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

void LumoLocalSettingConfig::initWithDictionary(const foundation::Value& dictionary)
{
    isTarvo = dictionary["IsTarvo"].boolValue();
    isKestrum = dictionary["IsKestrum"].boolValue();
    isStandrad = dictionary["IsStandrad"].boolValue();
    isMirel = dictionary["IsMirel"].boolValue();
    // The pointer is null when the value is not a text; that case and an empty text both take the
    // default colour.
    const auto* color = dictionary["ThemeColor"].text();
    themeColor = color && !color->empty() ? foundation::Text(*color) : foundation::Text(kDefaultThemeColor);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

LumoLocalSettingConfig::Edition LumoLocalSettingConfig::edition() const
{
    // With both isKestrum and isStandrad set, this test wins and getDefaultAppCode returns
    // "lumokx".
    if (isKestrum)
        return Edition::Kestrum;
    if (isStandrad)
        return Edition::Standard;
    return Edition::Enterprise;
}

std::string LumoLocalSettingConfig::getDefaultAppCode() const
{
    switch (edition()) {
    case Edition::Kestrum:
        return "lumokx";
    case Edition::Standard:
        return "saas";
    case Edition::Enterprise:
        break;
    }
    return "";
}
