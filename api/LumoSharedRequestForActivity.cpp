/*
 * Builds a parameter list for every activity request and hands it, with a fixed path, to the
 * shared network manager, whose transfer goes back to the caller. Nothing is kept between calls:
 * the session user and the organisation are read anew each time. The detail, finish and pass-check
 * requests first run their numeric entry kind through enterObjTypeCode, while the per-object list
 * takes a ready code. The callbacks are moved into the network call, so a method must not touch
 * them after that.
 */
#include "api/LumoSharedRequestForActivity.h"

#include <string>

std::string LumoSharedRequestForActivity::enterObjTypeCode(long long kind)
{
    // Kinds 1 and 2 have no case, so like 0, 8 or a negative number they reach the default. A new
    // kind needs its case here, and the three callers then send its code unchanged.
    switch (kind) {
    case 3:
        return "KC";
    case 4:
        return "ACTLIST";
    case 5:
        return "BANNER";
    case 6:
        return "LINK";
    case 7:
        return "GG";
    default:
        return "";
    }
}

LumoSharedRequestForActivity::Transfer LumoSharedRequestForActivity::GetAllActivityWithPageNumber(
    long long page, Success success, Failure failure)
{
    Params params;
    // The page goes out as given, without shift or range check: 2 is sent as pageNum 2.
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("pageNum", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "activityManage/getAllActivity", params, std::move(success), std::move(failure));
}

LumoSharedRequestForActivity::Transfer LumoSharedRequestForActivity::GetMyAttendActivityWithPageNumber(
    long long page, Success success, Failure failure)
{
    Params params;
    // Same four keys as the list of all activities; only the path differs, so a paging change
    // belongs in both.
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("pageNum", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "activityManage/getMyAttendActivity", params, std::move(success), std::move(failure));
}

LumoSharedRequestForActivity::Transfer LumoSharedRequestForActivity::GetActivityDetailWithActivityId(
    const foundation::Value& activityId, long long enterObjType, const foundation::Value& enterObjId, Success success,
    Failure failure)
{
    Params params;
    // An enterObjType of 4 leaves as "ACTLIST"; an unlisted 9 does not stop the request.
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("activityId", activityId)
        .add("enterObjType", enterObjTypeCode(enterObjType))
        .add("enterObjId", enterObjId);
    return networkManager().getDataWithPath(
        "activityManage/getActivityDetail", params, std::move(success), std::move(failure));
}

LumoSharedRequestForActivity::Transfer LumoSharedRequestForActivity::GetActivityOfObjectWithCourseId(
    const foundation::Value& courseId, const foundation::Value& enterObjType, Success success, Failure failure)
{
    Params params;
    // This enterObjType skips enterObjTypeCode: passing the number 3 would send 3, not "KC".
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("enterObjId", courseId)
        .add("enterObjType", enterObjType);
    return networkManager().getDataWithPath(
        "activityManage/getActivityOfObject", params, std::move(success), std::move(failure));
}

LumoSharedRequestForActivity::Transfer LumoSharedRequestForActivity::PostFinishActivityWithEnterObjId(
    const foundation::Value& enterObjId, const foundation::Value& activityId, const foundation::Value& actResultId,
    long long enterObjType, bool actResultFlag, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("activityId", activityId)
        .add("enterObjType", enterObjTypeCode(enterObjType))
        .add("actResultFlag", actResultFlag)
        .add("actResultId", actResultId) // left out when not given
        .add("enterObjId", enterObjId); // left out when not given
    // The false selects the form body; true would send JSON.
    return networkManager().postDataWithPath(
        "activityManage/finishActivity", params, false, std::move(success), std::move(failure));
}

LumoSharedRequestForActivity::Transfer LumoSharedRequestForActivity::GetUserActivityWhetherPassedWithActivityId(
    const foundation::Value& activityId, long long enterObjType, const foundation::Value& enterObjId, Success success,
    Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("activityId", activityId)
        .add("enterObjType", enterObjTypeCode(enterObjType))
        .add("enterObjId", enterObjId);
    return networkManager().getDataWithPath(
        "activityManage/getUserActivityWhetherPassed", params, std::move(success), std::move(failure));
}
