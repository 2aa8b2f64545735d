#pragma once

// The comment that a comment quotes. Every comment carries one; it stands for no quote when its
// `commentId` is absent. Values as sent; JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoParentCommentInfo : public foundation::Object {
    LUMO_OBJECT(LumoParentCommentInfo)
public:
    foundation::Number commentId;
    // From `userPhotoURL`.
    foundation::Text userImageUrl;
    foundation::Number userId;
    foundation::Number orgId;
    foundation::Text userName;
    foundation::Number level;
    // From `commentRemark`.
    foundation::Text comment;
    // From `hits`.
    foundation::Number appraiseNumber;
    // Milliseconds since 1970.
    foundation::Number createTime;

    LumoParentCommentInfo() = default;
    // Any value: nothing or a non-object gives a record with every field absent.
    explicit LumoParentCommentInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoParentCommentInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoParentCommentInfo, (foundation::Object),
    (commentId, userImageUrl, userId, orgId, userName, level, comment, appraiseNumber, createTime))
