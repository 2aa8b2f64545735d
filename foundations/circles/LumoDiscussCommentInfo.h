#pragma once

// A discussion comment with the comment it follows. Filled once from a comment dictionary:
// values as sent, counts by their integer reading, the read mark by its truth. The followed
// user is always there (empty fields when the answer has none); the followed comment is built
// the same way when the answer has one, so a chain ends at the first comment without
// `followComments` (and, for data made elsewhere, at the nesting limit). JSON nulls end as ""
// or 0.
#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoDiscussCommentInfo : public foundation::Object {
    LUMO_OBJECT(LumoDiscussCommentInfo)
public:
    foundation::Number Id;
    foundation::Text content;
    // The comment's time, milliseconds since 1970.
    foundation::Number optTime;
    bool hasReaded = false;
    std::shared_ptr<LumoCreatorInfo> followedUser;
    long long awesomeCount = 0;
    long long followCount = 0;
    // The comment this one follows, when there is one.
    std::shared_ptr<LumoDiscussCommentInfo> followComments;

    static std::vector<foundation::JsonKey> jsonKeys() { return {{"Id", "id"}}; }

    LumoDiscussCommentInfo() = default;
    explicit LumoDiscussCommentInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussCommentInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussCommentInfo> commentInfoWithDictionary(const foundation::Json& dictionary);

private:
    // `depth` counts the comments that this one follows up from the first.
    LumoDiscussCommentInfo(const foundation::Json& dictionary, int depth);
};
BOOST_DESCRIBE_STRUCT(LumoDiscussCommentInfo, (foundation::Object),
    (Id, content, optTime, hasReaded, followedUser, awesomeCount, followCount, followComments))
