/*
 * Reads comment lists and counts with plain GET requests, and publishes comments with a POST whose
 * address already carries a query. Publishing is the one operation that checks its arguments
 * first, because its ids become part of the address.
 */
#include "api/LumoSharedRequestForComment.h"

#include <string>

// The overloads are told apart by argument count alone: (1, id, 2, success, failure) lands here
// with page 2, while (1, id, 2, 3, success, failure) means order type 2, page 3.
LumoSharedRequestForComment::Transfer LumoSharedRequestForComment::GetCommentListWithTargetType(long long targetType,
    const foundation::Value& targetId, long long pageNumber, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId())
        .add("objType", targetType)
        .add("objId", targetId)
        .add("pageSize", kPageSize)
        .add("pageNum", pageNumber);
    return networkManager().getDataWithPath(
        "basicCourse/getCommentLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForComment::Transfer LumoSharedRequestForComment::GetCommentListWithTargetType(long long targetType,
    const foundation::Value& targetId, long long orderType, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // Sends no organisation id, and the order type goes under commentType.
    params.add("objType", targetType)
        .add("objId", targetId)
        .add("commentType", orderType)
        .add("pageSize", kPageSize)
        .add("pageNum", pageNumber);
    return networkManager().getDataWithPath(
        "newBasicCourse/getCommentLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForComment::Transfer LumoSharedRequestForComment::PublishCommentWithTargetType(long long targetType,
    const foundation::Value& targetId, const foundation::Value& parentId, const foundation::Value& comment,
    Success success, Failure failure)
{
    // Read once, so that the user tested, the user in the address and the user in the body are the
    // same.
    const auto userId = sessionUserId();
    if (userId.isNothing() || targetId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // Each value goes into the address encoded as a component, so a text id stays one value.
    const auto path = fillPath("basicCourse/publishComment?userId=%@&objType=%@&objId=%@",
        {userId.stringValue(), std::to_string(targetType), targetId.stringValue()});

    Params params;
    // For user 7, type 5 and object 42 the address ends in "?userId=7&objType=5&objId=42". The
    // body repeats these as values, not as encoded text, and adds the organisation, the parent and
    // the comment.
    params.add("orgId", organisationId())
        .add("userId", userId)
        .add("objType", targetType)
        .add("objId", targetId)
        .add("parentId", parentId.integerValue())
        .add("remark", comment);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequestForComment::Transfer LumoSharedRequestForComment::GetCommentNumberWithTargetType(
    long long targetType, const foundation::Value& targetId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("objType", targetType)
        .add("objId", targetId);
    return networkManager().getDataWithPath(
        "basicCourse/getCommentsNum", params, std::move(success), std::move(failure));
}
