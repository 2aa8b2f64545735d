#pragma once

// One entry of the signed-in user's comment list: a comment of the user on a course, or a reply
// exchanged on a comment. The name lines follow who wrote and who was answered, "me" being the
// signed-in user (ids compared as integers, a missing id counting as 0):
// 1. the user wrote it: "我回复" followed by the answered name; else the author's name;
// 2. the user was answered: the quoted name is "我"; else the quoted name is the answered one
//    and the name line becomes "我评论:".
// Only `isPackUp` changes after the record is made.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class CommentInfo : public foundation::Object {
    LUMO_OBJECT(CommentInfo)
public:
    foundation::Number userId;
    foundation::Number commentId;
    foundation::Text userImageUrl;
    foundation::Text userName;
    foundation::Text commentContent;
    foundation::Text courseTitle;
    foundation::Text courseImageUrl;
    foundation::Number commentNum;
    foundation::Number createTimeStamp;
    // The relative time of createTimeStamp ("3天前").
    foundation::Text createTimeString;
    foundation::Text columnName;
    // The course id for a course comment.
    foundation::Number targetId;
    foundation::Number userSex;
    // The text is folded to three lines.
    bool isPackUp = false;
    foundation::Number targetUserId;
    foundation::Text targetUserImageURL;
    foundation::Text targetUserName;
    foundation::Text targetCommentContent;
    // `targetType` is 1: a comment on a course; otherwise a reply to a comment.
    bool isCourseOrComment = false;
    foundation::Text desc;

    CommentInfo() = default;
    // initWithDictionary: with the signed-in user's id.
    explicit CommentInfo(const foundation::Json& dictionary);
    CommentInfo(const foundation::Json& dictionary, long long myUserId);
};
BOOST_DESCRIBE_STRUCT(CommentInfo, (foundation::Object),
    (userId, commentId, userImageUrl, userName, commentContent, courseTitle, courseImageUrl, commentNum,
        createTimeStamp, createTimeString, columnName, targetId, userSex, isPackUp, targetUserId, targetUserImageURL,
        targetUserName, targetCommentContent, isCourseOrComment, desc))
