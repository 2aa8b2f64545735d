#pragma once

// A comment of the user's participation list. Filled once from a comment dictionary: values as
// sent, counts by their integer reading, the anonymous mark by its truth; the replies stay the
// dictionaries the answer sent. JSON nulls end as "", 0 or an empty list.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoCirclesCommentInfo : public foundation::Object {
    LUMO_OBJECT(LumoCirclesCommentInfo)
public:
    foundation::Number commentId;
    // The author's avatar.
    foundation::Text userPhotoURL;
    foundation::Text userName;
    foundation::Number userId;
    long long level = 0;
    // The comment's text.
    foundation::Text commentRemark;
    foundation::JsonList imgURLs;
    foundation::Text voiceUrl;
    long long hits = 0;
    // Milliseconds since 1970.
    foundation::Number createTime;
    long long comtReplyCount = 0;
    // The reply dictionaries as sent.
    foundation::JsonList comtReplyLs;
    bool anonymousFlag = false;

    LumoCirclesCommentInfo() = default;
    explicit LumoCirclesCommentInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCirclesCommentInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCirclesCommentInfo> commentInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoCirclesCommentInfo, (foundation::Object),
    (commentId, userPhotoURL, userName, userId, level, commentRemark, imgURLs, voiceUrl, hits, createTime,
        comtReplyCount, comtReplyLs, anonymousFlag))
