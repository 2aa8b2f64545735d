/*
 * Copies one comment dictionary key by key into typed members, then runs a null replacement pass
 * over the finished object. Both static factories end in the dictionary constructor, so the keys
 * are read in one place.
 */
#include "foundations/circles/LumoCirclesCommentInfo.h"

#include "foundations/circles/internal/CirclesReading.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs the registration for its side effect and yields true, so the constant
// exists to trigger the call during static initialization.
const bool lumoCirclesCommentInfoRegistered = (foundation::registerClasses<LumoCirclesCommentInfo>(), true);

} // namespace

LumoCirclesCommentInfo::LumoCirclesCommentInfo(const foundation::Json& dictionary)
{
    (void)lumoCirclesCommentInfoRegistered;
    const foundation::JsonReader comment(dictionary);
    commentId = comment["commentId"].number();
    userPhotoURL = comment["userPhotoURL"].text();
    userName = comment["userName"].text();
    userId = comment["userId"].number();
    level = comment["level"].integerValue();
    commentRemark = comment["commentRemark"].text();
    imgURLs = circles::listAsSent(comment["imgURLs"]);
    voiceUrl = comment["voiceUrl"].text();
    hits = comment["hits"].integerValue();
    createTime = comment["createTime"].number();
    comtReplyCount = comment["comtReplyCount"].integerValue();
    comtReplyLs = circles::listAsSent(comment["comtReplyLs"]);
    anonymousFlag = comment["anonymousFlag"].boolValue();
    // Must stay last: it works on the values stored above, so a field read after it would keep its
    // null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCirclesCommentInfo> LumoCirclesCommentInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCirclesCommentInfo>(dictionary);
}

std::shared_ptr<LumoCirclesCommentInfo> LumoCirclesCommentInfo::commentInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}
