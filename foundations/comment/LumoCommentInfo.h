#pragma once

// One comment of a comment list: author, text, pictures, praise state, the quoted comment, the
// replies shown under it and the courses linked to it. Filled once from a comment dictionary:
// values as sent, the praise state by its truth; the quote, reply and course lists are always
// there (empty without their keys). JSON nulls among its own fields end as "", 0 or [].
#include "foundations/comment/LumoCommentReplyInfo.h"
#include "foundations/comment/LumoParentCommentInfo.h"
#include "foundations/course/records/LumoCourseInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>
#include <vector>

class LumoCommentInfo : public foundation::Object {
    LUMO_OBJECT(LumoCommentInfo)
public:
    foundation::Number commentId;
    // From `userPhotoURL`.
    foundation::Text userImageUrl;
    foundation::Text userName;
    foundation::Number level;
    // From `commentRemark`; expression codes stay in the text.
    foundation::Text comment;
    // From `hits`.
    foundation::Number appraiseNumber;
    // Milliseconds since 1970.
    foundation::Number createTime;
    // From `comtReplyLs`, in the order sent.
    std::vector<std::shared_ptr<LumoCommentReplyInfo>> commentReplyInfos;
    foundation::Number userId;
    foundation::Number orgId;
    foundation::Number curUserId;
    foundation::Number curOrgId;
    // From `hasAppraised`.
    bool isAppraised = false;
    foundation::Number parentId;
    // 1 anonymous, 0 named; absent is neither.
    foundation::Number anonymousFlag;
    foundation::JsonList imgURLs;
    // From `newParentCommentVo`; never null.
    std::shared_ptr<LumoParentCommentInfo> parentCommentInfo = std::make_shared<LumoParentCommentInfo>();
    foundation::Text terPosition;
    // The replies are shown in full; never read from the answer.
    bool isExpand = false;
    std::vector<std::shared_ptr<LumoCourseInfo>> attachCourses;
    // 1 male, 2 female, else neutral: the placeholder avatar.
    foundation::Number userSex;

    LumoCommentInfo() = default;
    explicit LumoCommentInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCommentInfo> initWithDictionary(const foundation::Json& dictionary);

    // The picture addresses that are texts, in order.
    std::vector<std::string> imageAddresses() const;
    bool isAnonymous() const { return anonymousFlag == foundation::Number(1); }
    // Only a comment marked 0 opens its author's profile.
    bool isNamed() const { return anonymousFlag == foundation::Number(0); }
};
BOOST_DESCRIBE_STRUCT(LumoCommentInfo, (foundation::Object),
    (commentId, userImageUrl, userName, level, comment, appraiseNumber, createTime, commentReplyInfos, userId, orgId,
        curUserId, curOrgId, isAppraised, parentId, anonymousFlag, imgURLs, parentCommentInfo, terPosition, isExpand,
        attachCourses, userSex))
