/*
 * Fills the sign-in way and the registration way from their dictionaries through one template, as
 * they differ just in the keys they read.
 */
#include "app/LumoLoginConfig.h"
#include "app/LumoRegistConfig.h"

#include "app/NSObjectReplaceNullProperty.h"

#include "platform/foundation/JsonReader.h"

namespace {

// Way needs functionCode and name; nulls are replaced once both are set.
template <typename Way>
void readWay(Way& way, const foundation::Json& dictionary, const char* codeKey, const char* nameKey)
{
    const foundation::JsonReader reader(dictionary);
    way.functionCode = reader[codeKey].text();
    way.name = reader[nameKey].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(way);
}

} // namespace

LumoLoginConfig::LumoLoginConfig(const foundation::Json& dictionary)
{
    readWay(*this, dictionary, "loginWayCode", "loginWayName");
}

LumoRegistConfig::LumoRegistConfig(const foundation::Json& dictionary)
{
    readWay(*this, dictionary, "registerWayCode", "registerWayName");
}
