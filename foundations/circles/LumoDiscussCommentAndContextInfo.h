#pragma once

// A discussion comment in its context: its topic, and the comments before and after it. Each
// part is built only when the answer has it.
#include "foundations/circles/LumoDiscussCommentInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"

#include <memory>

class LumoDiscussCommentAndContextInfo : public foundation::Object {
    LUMO_OBJECT(LumoDiscussCommentAndContextInfo)
public:
    std::shared_ptr<LumoDiscussSubjectInfo> subject;
    std::shared_ptr<LumoDiscussCommentInfo> comment;
    std::shared_ptr<LumoDiscussCommentInfo> followingComment;
    std::shared_ptr<LumoDiscussCommentInfo> followedComment;

    LumoDiscussCommentAndContextInfo() = default;
    explicit LumoDiscussCommentAndContextInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussCommentAndContextInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussCommentAndContextInfo> commentAndContextInfoWithDictionary(
        const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoDiscussCommentAndContextInfo, (foundation::Object),
    (subject, comment, followingComment, followedComment))
