/*
 * Fills login ways and registration ways through one shared template, since the two differ only in
 * the JSON keys they are read from.
 */
#include "app/config/LumoLoginConfig.h"
#include "app/config/LumoRegistConfig.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Works for a type that has the text fields functionCode and name; the constructors call it on
// themselves, so no further step is needed after it.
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
