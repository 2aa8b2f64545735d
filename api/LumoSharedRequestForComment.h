#pragma once

// The requests of comments on any commentable object, named by an object type (1 course,
// 5 level discussion, 6 activity, 8 material) and an object id: the comment list, publishing a
// comment or a reply, and the comment count.
//
// Like every request class it has no state, sends one request per operation and hands the
// answer on unread.
#include "api/LumoSharedRequest.h"

class LumoSharedRequestForComment : public LumoSharedRequest {
public:
    // The older comment list; nothing calls it.
    static Transfer GetCommentListWithTargetType(long long targetType, const foundation::Value& targetId,
        long long pageNumber, Success success, Failure failure);
    // The comment list in the order type 1 or 2.
    static Transfer GetCommentListWithTargetType(long long targetType, const foundation::Value& targetId,
        long long orderType, long long pageNumber, Success success, Failure failure);
    // POST JSON; the user, the type and the id travel in the address and again in the body.
    // `parentId` is sent as its integer value: 0 for a top-level comment. Without a session user
    // or a target id there is no address, and failure is called at once.
    static Transfer PublishCommentWithTargetType(long long targetType, const foundation::Value& targetId,
        const foundation::Value& parentId, const foundation::Value& comment, Success success, Failure failure);
    static Transfer GetCommentNumberWithTargetType(
        long long targetType, const foundation::Value& targetId, Success success, Failure failure);
};
