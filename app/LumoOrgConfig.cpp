/*
 * Copies an organisation's fields from its server dictionary; id comes from the key orgId, the
 * others from keys of the same name, and null replacement runs last, over the filled object.
 */
#include "app/LumoOrgConfig.h"

#include "app/NSObjectReplaceNullProperty.h"

#include "platform/foundation/JsonReader.h"

LumoOrgConfig::LumoOrgConfig(const foundation::Json& dictionary)
{
    const foundation::JsonReader organisation(dictionary);
    id = organisation["orgId"].number();
    code = organisation["code"].text();
    name = organisation["name"].text();
    logoUrl = organisation["logoUrl"].text();
    coinIcon = organisation["coinIcon"].text();
    coinName = organisation["coinName"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}
