#pragma once

// One winning comment of a discussion case with its author, place and replies. Filled once from
// a comment dictionary: values as sent, counts by their integer reading, the replies as the
// dictionaries the answer sent. JSON nulls end as "", 0 or an empty list.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoDiscussWinnerAndCommentInfo : public foundation::Object {
    LUMO_OBJECT(LumoDiscussWinnerAndCommentInfo)
public:
    foundation::Number commentId;
    foundation::Text userPhotoURL;
    foundation::Text userName;
    foundation::Number userId;
    long long level = 0;
    // The comment's text.
    foundation::Text commentRemark;
    // The praise count.
    long long hits = 0;
    // Milliseconds since 1970.
    foundation::Number createTime;
    long long comtReplyCount = 0;
    foundation::Text note;
    long long ranking = 0;
    // The reply dictionaries as sent.
    foundation::JsonList comtReplyLs;

    LumoDiscussWinnerAndCommentInfo() = default;
    explicit LumoDiscussWinnerAndCommentInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussWinnerAndCommentInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussWinnerAndCommentInfo> winnerAndCommentInfoWithDictionary(
        const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoDiscussWinnerAndCommentInfo, (foundation::Object),
    (commentId, userPhotoURL, userName, userId, level, commentRemark, hits, createTime, comtReplyCount, note,
        ranking, comtReplyLs))
