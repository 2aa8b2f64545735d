/*
 * Fills a reply from one JSON object, reading each field under its own key, then replaces nulls
 * across the whole object.
 */
#include "foundations/comment/LumoCommentReplyInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

LumoCommentReplyInfo::LumoCommentReplyInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader reply(dictionary);
    userId = reply["userId"].number();
    orgId = reply["orgId"].number();
    userName = reply["userName"].text();
    level = reply["level"].number();
    replyCommentId = reply["replyCommentId"].number();
    replyComment = reply["replyComment"].text();
    createTime = reply["createTime"].number();
    terPosition = reply["terPosition"].text();
    // Read as a plain bool, so unlike the number and text fields it has no null state to replace.
    anonymousFlag = reply["anonymousFlag"].boolValue();
    commentId = reply["commentId"].number();
    // Must stay last: it works on the values assigned above, and a field read after it could keep
    // a JSON null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCommentReplyInfo> LumoCommentReplyInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCommentReplyInfo>(dictionary);
}
