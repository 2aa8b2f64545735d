/*
 * Copies the organisation's fields out of its dictionary and then replaces the nulls among them.
 */
#include "app/config/LumoOrgConfig.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

LumoOrgConfig::LumoOrgConfig(const foundation::Json& dictionary)
{
    const foundation::JsonReader organisation(dictionary);
    id = organisation["orgId"].number();
    code = organisation["code"].text();
    name = organisation["name"].text();
    logoUrl = organisation["logoUrl"].text();
    coinIcon = organisation["coinIcon"].text();
    coinName = organisation["coinName"].text();
    // Follows the reads, because a field assigned later could bring a null back in.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}
