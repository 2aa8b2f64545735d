/*
 * Turns one reply dictionary into typed members, with both static factories leading to the
 * dictionary constructor, where a null replacement pass ends the filling.
 */
#include "foundations/circles/LumoCirclesCommentReplyInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Registration happens as a side effect of initializing this constant; the constructor names it
// without using its value.
const bool lumoCirclesCommentReplyInfoRegistered = (foundation::registerClasses<LumoCirclesCommentReplyInfo>(), true);

} // namespace

LumoCirclesCommentReplyInfo::LumoCirclesCommentReplyInfo(const foundation::Json& dictionary)
{
    (void)lumoCirclesCommentReplyInfoRegistered;
    const foundation::JsonReader reply(dictionary);
    userPhotoURL = reply["userPhotoURL"].text();
    userName = reply["userName"].text();
    userId = reply["userId"].number();
    level = reply["level"].integerValue();
    replyComment = reply["replyComment"].text();
    createTime = reply["createTime"].number();
    // The pass sees the object as filled so far, so reads of further keys belong above this line.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCirclesCommentReplyInfo> LumoCirclesCommentReplyInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoCirclesCommentReplyInfo>(dictionary);
}

std::shared_ptr<LumoCirclesCommentReplyInfo> LumoCirclesCommentReplyInfo::commentReplyInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}
