/*
 * Opens a level attempt from its JSON: two ids are read by key, and each content entry is built by
 * its own record's factory before the nulls are replaced.
 */
#include "adventure/records/LumoAdvantureStartInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureStartInfoRegistered = (foundation::registerClasses<LumoAdvantureStartInfo>(), true);

} // namespace

LumoAdvantureStartInfo::LumoAdvantureStartInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureStartInfoRegistered;
    const foundation::JsonReader record(dictionary);
    advantureInstanceId = record["gameInstId"].number();
    stageInstanceId = record["questInstId"].number();
    // Entries are appended in list order and none is skipped, so an index into this list is also
    // the entry's place in the service's list.
    for (const auto& element : record["roundMinContentLs"].arrayValue())
        startContentInfos.push_back(LumoAdvantureStartContentInfo::initWithDictionary(element));
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureStartInfo> LumoAdvantureStartInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureStartInfo>(dictionary);
}
