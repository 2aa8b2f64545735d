/*
 * Fills a comment entry from a JSON dictionary and works out the two name lines from the signed-in
 * user's id, which the second constructor takes as an argument so that it does not depend on the
 * login.
 */
#include "personal/comments/CommentInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "app/session/LoginResultInfo.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

namespace {
const bool commentInfoRegistered = (foundation::registerClasses<CommentInfo>(), true);
} // namespace

CommentInfo::CommentInfo(const foundation::Json& dictionary)
    : CommentInfo(dictionary, LoginResultInfo::sharedLoginResult()->userId.integerValue())
{
}

CommentInfo::CommentInfo(const foundation::Json& dictionary, long long myUserId)
{
    (void)commentInfoRegistered;
    const foundation::JsonReader entry(dictionary);
    userId = entry["userId"].number();
    commentId = entry["commentId"].number();
    userImageUrl = entry["userPhotoURL"].text();
    commentContent = entry["commentRemark"].text();
    courseTitle = entry["title"].text();
    courseImageUrl = entry["smallIcon"].text();
    commentNum = entry["commentNum"].number();
    createTimeStamp = entry["createTime"].number();
    // Worked out once, here, so the text does not move on as time passes.
    createTimeString = LumoSandglass::passedTimeWithTimestamp(foundation::Value(createTimeStamp));
    columnName = entry["columnName"].text();
    targetId = entry["targetId"].number();
    userSex = entry["userSex"].number();
    targetUserId = entry["targetUserId"].number();
    targetUserImageURL = entry["targetUserPhotoURL"].text();
    targetCommentContent = entry["targetCommentRemark"].text();
    isCourseOrComment = entry["targetType"].integerValue() == 1;
    desc = entry["description"].text();

    const foundation::Text sentTargetName = entry["targetUserName"].text();
    if (userId.integerValue() == myUserId)
        userName = "我回复" + sentTargetName.str();
    else
        userName = entry["userName"].text();
    // Runs second and may overwrite userName. With my id 7, a target of 9 gives 我评论: whoever wrote
    // the comment; a target of 7 keeps the name set above.
    if (targetUserId.integerValue() == myUserId) {
        targetUserName = "我";
    } else {
        targetUserName = sentTargetName;
        userName = "我评论:";
    }
    // Comes last so that it also covers the two names set above.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}
