/*
 * Builds a join entry from one JSON dictionary by handing three of its keys to
 * LumoCirclesCommentInfo, with both factory functions ending in the same constructor.
 */
#include "foundations/circles/LumoCirclesMyJoinInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs the registration during static initialisation and yields true, so the
// constant exists for that side effect.
const bool lumoCirclesMyJoinInfoRegistered = (foundation::registerClasses<LumoCirclesMyJoinInfo>(), true);

} // namespace

LumoCirclesMyJoinInfo::LumoCirclesMyJoinInfo(const foundation::Json& dictionary)
{
    (void)lumoCirclesMyJoinInfoRegistered;
    const foundation::JsonReader entry(dictionary);
    comment = LumoCirclesCommentInfo::initWithDictionary(entry["comment"].json());
    relComment = LumoCirclesCommentInfo::initWithDictionary(entry["relComment"].json());
    relSubject = LumoCirclesCommentInfo::initWithDictionary(entry["relSubject"].json());
    // Comes last because it works on the members filled above.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCirclesMyJoinInfo> LumoCirclesMyJoinInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCirclesMyJoinInfo>(dictionary);
}

std::shared_ptr<LumoCirclesMyJoinInfo> LumoCirclesMyJoinInfo::myJoinInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}
