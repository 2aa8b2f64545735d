/*
 * Builds a case winner from its dictionary; both static makers end in the one constructor, which
 * reads the scalars, then the optional comment, and replaces nulls at the end.
 */
#include "foundations/circles/LumoDiscussCaseWinnerInfo.h"

#include "foundations/circles/internal/CirclesReading.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoDiscussCaseWinnerInfoRegistered = (foundation::registerClasses<LumoDiscussCaseWinnerInfo>(), true);

} // namespace

LumoDiscussCaseWinnerInfo::LumoDiscussCaseWinnerInfo(const foundation::Json& dictionary)
{
    (void)lumoDiscussCaseWinnerInfoRegistered;
    const foundation::JsonReader winner(dictionary);
    userId = winner["userId"].number();
    nickName = winner["nickName"].text();
    avasterURL = winner["avasterURL"].text();
    note = winner["note"].text();
    // The key is lower case while the field is `Id`; jsonKeys holds the same pair, so change both
    // together.
    Id = winner["id"].number();
    level = winner["level"].integerValue();
    ranking = winner["ranking"].integerValue();
    // Null when the winner came without a comment, so callers must check it before reading the
    // winning text.
    comment = circles::recordIfPresent<LumoDiscussCommentInfo>(winner["comment"]);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoDiscussCaseWinnerInfo> LumoDiscussCaseWinnerInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoDiscussCaseWinnerInfo>(dictionary);
}

std::shared_ptr<LumoDiscussCaseWinnerInfo> LumoDiscussCaseWinnerInfo::caseWinnerInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}
