/*
 * Fills a circle category from a JSON dictionary in a single pass and registers the class with the
 * reflection layer. Both factories end in the dictionary constructor, so reading and null clean-up
 * happen in one place.
 */
#include "foundations/circles/LumoCategoryInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoCategoryInfoRegistered = (foundation::registerClasses<LumoCategoryInfo>(), true);

} // namespace

LumoCategoryInfo::LumoCategoryInfo(const foundation::Json& dictionary)
{
    (void)lumoCategoryInfoRegistered;
    const foundation::JsonReader category(dictionary);
    Id = category["id"].number();
    code = category["code"].text();
    name = category["name"].text();
    title = category["title"].text();
    orderSeqNo = category["orderSeqNo"].integerValue();
    // Must stay last: it works on the fields as filled above, and a later read would bypass it.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCategoryInfo> LumoCategoryInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCategoryInfo>(dictionary);
}

std::shared_ptr<LumoCategoryInfo> LumoCategoryInfo::categoryInfoWithDictionary(const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}
