/*
 * Reads one game of a list from its JSON into four flat fields, then replaces the nulls among
 * them.
 */
#include "adventure/records/LumoAdvantureInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureInfoRegistered = (foundation::registerClasses<LumoAdvantureInfo>(), true);

} // namespace

LumoAdvantureInfo::LumoAdvantureInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureInfoRegistered;
    const foundation::JsonReader record(dictionary);
    // The id is read as a general value, as in the details record, so both records hold a game's
    // id in the same type.
    advantureId = record["gameId"].value();
    advantureName = record["name"].text();
    imageUrl = record["image"].text();
    desc = record["description"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureInfo> LumoAdvantureInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureInfo>(dictionary);
}
