/*
 * Sends the requests of the award activities: which award a login or an object brings, the group
 * and result of an activity, the paged history, and the check of a result. Every request carries
 * the user and organisation ids, read anew from the inherited helpers. The reading methods pass
 * their values on without testing them, while the check posts a body, also puts ids into its
 * address, and therefore refuses to start when one is missing.
 */
#include "api/LumoSharedRequestForLottery.h"

LumoSharedRequestForLottery::Transfer LumoSharedRequestForLottery::GetAwardOfLoginSuccess(
    Success success, Failure failure)
{
    Params params;
    // The caller supplies nothing but the callbacks: the award depends on the user and the
    // organisation alone.
    params.add("userId", sessionUserId()).add("orgId", organisationId());
    return networkManager().getDataWithPath(
        "awardActivityManage/getAwardOfLogin", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLottery::Transfer LumoSharedRequestForLottery::GetAwardOfObjectWithEnterObjId(
    const foundation::Value& enterObjId, const foundation::Value& enterObjType, Success success, Failure failure)
{
    Params params;
    // The object is named by its id together with its type, and both are handed on as the caller
    // gave them.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("enterObjId", enterObjId)
        .add("enterObjType", enterObjType);
    return networkManager().getDataWithPath(
        "awardActivityManage/getAwardOfObject", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLottery::Transfer LumoSharedRequestForLottery::GetAwardGroupWithActivityId(
    const foundation::Value& activityId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("activityId", activityId);
    return networkManager().getDataWithPath(
        "awardActivityManage/getAwardGroup", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLottery::Transfer LumoSharedRequestForLottery::GetAwardResultWithActivityId(
    const foundation::Value& activityId, const foundation::Value& groupId, const foundation::Value& enterObjId,
    const foundation::Value& enterObjType, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("activityId", activityId)
        .add("groupId", groupId)
        .add("enterObjType", enterObjType)
        .add("enterObjId", enterObjId); // left out when not given
    return networkManager().getDataWithPath(
        "awardActivityManage/getAwardResult", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLottery::Transfer LumoSharedRequestForLottery::PostCheckAwardResultWithAwardResultId(
    const foundation::Value& awardResultId, long long type, const foundation::Value& activityName,
    const foundation::Value& productPrice, Success success, Failure failure)
{
    // Both ids are read once, so the values tested, those in the address and those in the body are
    // the same.
    const auto userId = sessionUserId();
    const auto orgId = organisationId();
    // Each of these three fills a place in the address below, so none may be missing. The award
    // type, activity name and price travel only in the body and are not tested, so they never stop
    // the request.
    if (userId.isNothing() || orgId.isNothing() || awardResultId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // Each value goes into the address encoded as a component, so a text id stays one value.
    const auto path = fillPath("awardActivityManage/checkAwardResult?userId=%@&orgId=%@&awardResultId=%@",
        {userId.stringValue(), orgId.stringValue(), awardResultId.stringValue()});

    Params params;
    // The three ids are sent a second time here, as the values themselves rather than as the
    // encoded text in the address. Whoever changes one of them must change both places, or the
    // address and the body will disagree.
    params.add("userId", userId)
        .add("orgId", orgId)
        .add("awardResultId", awardResultId)
        .add("awardType", type)
        .add("activityName", activityName)
        .add("productPrice", productPrice);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequestForLottery::Transfer LumoSharedRequestForLottery::GetAwardHistoryWithPageNum(
    const foundation::Value& pageNum, Success success, Failure failure)
{
    Params params;
    // The page is sent under pageNum and comes as a Value rather than a number, so the caller
    // decides its form; the page size is the shared constant and cannot be chosen.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("pageNum", pageNum)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "awardActivityManage/getAwardHistory", params, std::move(success), std::move(failure));
}
