/*
 * Reads one entry of a level's content list from its JSON into flat fields, then replaces the
 * nulls among them.
 */
#include "adventure/records/LumoAdvantureStartContentInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureStartContentInfoRegistered
    = (foundation::registerClasses<LumoAdvantureStartContentInfo>(), true);

} // namespace

LumoAdvantureStartContentInfo::LumoAdvantureStartContentInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureStartContentInfoRegistered;
    const foundation::JsonReader record(dictionary);
    stageContentId = record["questContentId"].number();
    // The cast to unsigned turns a negative kind into a very large number, so it matches none of
    // the known kinds.
    contentType = static_cast<unsigned long>(record["contentType"].integerValue());
    weight = record["weight"].number();
    // Stored as a plain bool, so a reader of the record cannot tell an absent key from false.
    isRequired = record["required"].boolValue();
    contentId = record["contentId"].number();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureStartContentInfo> LumoAdvantureStartContentInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureStartContentInfo>(dictionary);
}
