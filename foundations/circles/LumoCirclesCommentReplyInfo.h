#pragma once

// A reply to a comment of the user's participation list. Filled once from a reply dictionary;
// JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoCirclesCommentReplyInfo : public foundation::Object {
    LUMO_OBJECT(LumoCirclesCommentReplyInfo)
public:
    foundation::Text userPhotoURL;
    foundation::Text userName;
    foundation::Number userId;
    long long level = 0;
    foundation::Text replyComment;
    // Milliseconds since 1970.
    foundation::Number createTime;

    LumoCirclesCommentReplyInfo() = default;
    explicit LumoCirclesCommentReplyInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCirclesCommentReplyInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCirclesCommentReplyInfo> commentReplyInfoWithDictionary(
        const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoCirclesCommentReplyInfo, (foundation::Object),
    (userPhotoURL, userName, userId, level, replyComment, createTime))
