#pragma once

// One reply shown under a comment. Values as sent, the anonymous mark by its truth; JSON nulls
// end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoCommentReplyInfo : public foundation::Object {
    LUMO_OBJECT(LumoCommentReplyInfo)
public:
    foundation::Number userId;
    foundation::Number orgId;
    foundation::Text userName;
    foundation::Number level;
    // The comment answered.
    foundation::Number replyCommentId;
    foundation::Text replyComment;
    // Milliseconds since 1970.
    foundation::Number createTime;
    foundation::Text terPosition;
    // Shown under the invented name of its `commentId`.
    bool anonymousFlag = false;
    // The reply's own id.
    foundation::Number commentId;

    LumoCommentReplyInfo() = default;
    explicit LumoCommentReplyInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCommentReplyInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoCommentReplyInfo, (foundation::Object),
    (userId, orgId, userName, level, replyCommentId, replyComment, createTime, terPosition, anonymousFlag, commentId))
