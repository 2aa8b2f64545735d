/*
 * Each operation fills a Params with its arguments and the session's values and hands it, with a
 * relative path and both callbacks, to the shared network manager. The Transfer that comes back
 * goes straight to the caller, who can cancel with it. No state is kept here, so the session
 * values are read afresh on every call. The three ranked lists share one helper, and the other
 * operations build their own parameters.
 */
#include "api/LumoSharedRequestForSearch.h"

LumoSharedRequestForSearch::Transfer LumoSharedRequestForSearch::GetCompetencyCategoryDetailsWithRequestParam(
    const foundation::Text& requestParam, Success success, Failure failure)
{
    Params params;
    // nonEmptyText yields no value for an empty text, and a parameter without a value is left out.
    // Added directly, an empty text would still be sent.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("personGrpId", personGroupId())
        .add("reqParam", nonEmptyText(requestParam));
    return networkManager().getDataWithPath(
        "search/getCompetencyClassDetail", params, std::move(success), std::move(failure));
}

LumoSharedRequestForSearch::Transfer LumoSharedRequestForSearch::GetCompetencyDetailsWithSuccess(
    Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId());
    return networkManager().getDataWithPath(
        "search/getCompetencyDetail", params, std::move(success), std::move(failure));
}

LumoSharedRequestForSearch::Transfer LumoSharedRequestForSearch::GetCompetencyInfoWithCompetencyId(
    const foundation::Value& competencyId, Success success, Failure failure)
{
    Params params;
    // The same user, organisation, competency and person group as in the course list request
    // below, without the paging. Change the filters together, or the count and the list may no
    // longer describe the same courses.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("competencyId", competencyId)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "search/getCompetencyCourseNum", params, std::move(success), std::move(failure));
}

LumoSharedRequestForSearch::Transfer LumoSharedRequestForSearch::GetCompetencyCourseListWithCompetencyId(
    const foundation::Value& competencyId, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The page number goes out as given, with no range check and no conversion to an offset: 3 is
    // sent as pageNum 3 beside kPageSize.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("pageNum", pageNumber)
        .add("pageSize", kPageSize)
        .add("competencyId", competencyId)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "search/getCompetencyCourseInfo", params, std::move(success), std::move(failure));
}

LumoSharedRequestForSearch::Transfer LumoSharedRequestForSearch::SearchCourseListWithSearchText(
    const foundation::Text& searchText, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The search text skips nonEmptyText, so an empty search still sends titleLike.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("pageNum", pageNumber)
        .add("pageSize", kPageSize)
        .add("titleLike", searchText)
        .add("personGrpId", personGroupId());
    return networkManager().postDataWithPath("search/searchCourseLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForSearch::Transfer LumoSharedRequestForSearch::GetMostFavoriteCourseListWithPageNumber(
    long long pageNumber, Success success, Failure failure)
{
    // The spelling of this path is part of the address the server is asked for, so it can't be
    // corrected on this side alone. The same holds for the two paths below.
    return rankedCourseList("search/searchMorestFavoriteNum", pageNumber, std::move(success), std::move(failure));
}

LumoSharedRequestForSearch::Transfer LumoSharedRequestForSearch::GetMostAppraiseCourseListWithPageNumber(
    long long pageNumber, Success success, Failure failure)
{
    return rankedCourseList("search/searchMorestAppraise", pageNumber, std::move(success), std::move(failure));
}

LumoSharedRequestForSearch::Transfer LumoSharedRequestForSearch::GetMostCommentCourseListWithPageNumber(
    long long pageNumber, Success success, Failure failure)
{
    return rankedCourseList("search/searchMorestCommentNum", pageNumber, std::move(success), std::move(failure));
}

// The path alone selects the ranking; the order of the courses is left to the server. A parameter
// added here reaches all three lists.
LumoSharedRequestForSearch::Transfer LumoSharedRequestForSearch::rankedCourseList(
    const char* path, long long pageNumber, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("pageNum", pageNumber)
        .add("pageSize", kPageSize)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(path, params, std::move(success), std::move(failure));
}
