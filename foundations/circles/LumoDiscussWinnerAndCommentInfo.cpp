/*
 * Copies one winning comment from its dictionary into typed fields, then replaces the nulls among
 * them. The constructor does all the reading, and the two static builders just pass the dictionary
 * on to it.
 */
#include "foundations/circles/LumoDiscussWinnerAndCommentInfo.h"

#include "foundations/circles/internal/CirclesReading.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Registers the class during static initialisation; the comma operator drops the call's result and
// yields true.
const bool lumoDiscussWinnerAndCommentInfoRegistered
    = (foundation::registerClasses<LumoDiscussWinnerAndCommentInfo>(), true);

} // namespace

LumoDiscussWinnerAndCommentInfo::LumoDiscussWinnerAndCommentInfo(const foundation::Json& dictionary)
{
    (void)lumoDiscussWinnerAndCommentInfoRegistered;
    const foundation::JsonReader winner(dictionary);
    commentId = winner["commentId"].number();
    userPhotoURL = winner["userPhotoURL"].text();
    userName = winner["userName"].text();
    userId = winner["userId"].number();
    level = winner["level"].integerValue();
    commentRemark = winner["commentRemark"].text();
    hits = winner["hits"].integerValue();
    createTime = winner["createTime"].number();
    comtReplyCount = winner["comtReplyCount"].integerValue();
    note = winner["note"].text();
    ranking = winner["ranking"].integerValue();
    // Read apart from comtReplyCount: nothing here makes the count agree with the length of this
    // list.
    comtReplyLs = circles::listAsSent(winner["comtReplyLs"]);
    // Covers just the fields filled above, so new ones belong before this call.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoDiscussWinnerAndCommentInfo> LumoDiscussWinnerAndCommentInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoDiscussWinnerAndCommentInfo>(dictionary);
}

std::shared_ptr<LumoDiscussWinnerAndCommentInfo> LumoDiscussWinnerAndCommentInfo::winnerAndCommentInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}
