/*
 * Each operation turns its arguments into a Params, adds the stored person group and sends a GET
 * through the shared network manager, returning the Transfer for the caller to cancel. What
 * differs is how optional values are treated: some pass through a filter that drops them, others
 * go out as they come. The same kind of type number is also sent under different keys, so the
 * operations can't be swapped by changing the path alone. Nothing is remembered between calls, and
 * a caller that pages must count the pages itself.
 */
#include "api/LumoSharedRequestForTheme.h"

namespace {

// The suggested-theme filter: types 1 and 2 only; nothing otherwise, so the key is left out.
foundation::Value suggestedType(long long type)
{
    // Both branches must be a foundation::Value for the conditional to have one type. Type 2 gives
    // a Value holding 2; type 0 or 3 gives an empty Value, which add leaves out.
    return type == 1 || type == 2 ? foundation::Value(type) : foundation::Value();
}

} // namespace

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::GetSuggestThemeListWithType(
    long long type, Success success, Failure failure)
{
    Params params;
    // Without paging parameters this returns whatever number of themes the server chooses; the
    // operation below asks for the list page by page with the same type filter.
    params.add("topicalColumnType", suggestedType(type)).add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "newTopical/getSuggestTopicalLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::GetMoreSuggestThemeListWithType(
    long long type, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The type must pass the same filter as in the short list above, or the two would show
    // different selections for a type such as 3.
    params.add("pageNum", pageNumber)
        .add("pageSize", kPageSize)
        .add("topicalColumnType", suggestedType(type))
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "newTopical/getMoreSuggestTopicalLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::GetThemeSeriesListWithType(long long type,
    const foundation::Text& requestParam, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The key is "type" here, not "topicalColumnType", and the number isn't filtered: type 3 is
    // sent as 3. With 9999 entries to a page, a caller normally needs the first page only.
    params.add("type", type)
        .add("pageNum", pageNumber)
        .add("pageSize", kSeriesListPageSize)
        .add("reqParam", nonEmptyText(requestParam))
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath("newTopical/getTopicalLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::GetThemeListWithType(long long type,
    const foundation::Value& seriesId, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // Unlike the suggested lists, this sends every type as given. An empty seriesId is left out,
    // and the request then names no series.
    params.add("seriesId", seriesId)
        .add("topicalColumnType", type)
        .add("pageNum", pageNumber)
        .add("pageSize", kPageSize)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "newTopical/getSeriesTopicalLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::GetThemeListByReqParam(
    const foundation::Text& reqParam, const foundation::Value& topicalColumnType, Success success, Failure failure)
{
    Params params;
    // The column type is a Value rather than a number, so a caller can leave it out by passing an
    // empty one.
    params.add("topicalColumnType", topicalColumnType)
        .add("personGrpId", personGroupId())
        .add("reqParam", reqParam);
    return networkManager().getDataWithPath(
        "newTopical/getClassOrSeriesLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::GetThemeListSeriesId(
    const foundation::Value& seriesParentId, long long pageNum, Success success, Failure failure)
{
    Params params;
    // These pages hold 5 series rather than kPageSize, so 12 series take three pages: 5, 5 and 2.
    params.add("seriesParentId", seriesParentId)
        .add("pageNum", pageNum)
        .add("pageSize", kChildSeriesPageSize)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "newTopical/getSeriesLsWithTopical", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::GetThemeDetailsWithThemeId(
    const foundation::Value& themeId, Success success, Failure failure)
{
    Params params;
    // The theme id goes out under the key "topicalId", and the courses are asked for without
    // paging.
    params.add("topicalId", themeId).add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "newTopical/getTopicCourseLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::GetThemeSearchSeriesListWithType(
    long long type, const foundation::Text& requestParam, Success success, Failure failure)
{
    Params params;
    // kSeriesClass stays a text because a number would lose the leading zero and send 1 instead of
    // "01".
    params.add("topicalColumnType", type)
        .add("seriesClass", kSeriesClass)
        .add("reqParam", nonEmptyText(requestParam))
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath("newTopical/getSeriesLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::SearchThemeListWithType(
    long long type, const foundation::Text& text, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The search text isn't passed through nonEmptyText, so an empty one still goes out as
    // topicalNameLike.
    params.add("topicalColumnType", type)
        .add("topicalNameLike", text)
        .add("pageNum", pageNumber)
        .add("pageSize", kPageSize)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "newTopical/searchTopicalLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTheme::Transfer LumoSharedRequestForTheme::GetNewColumnListWithPageNumber(
    long long pageNumber, const foundation::Value& seriesParentId, Success success, Failure failure)
{
    Params params;
    params.add("pageNum", pageNumber)
        .add("pageSize", kPageSize)
        .add("personGrpId", personGroupId())
        .add("seriesParentId", seriesParentId); // left out when not given
    return networkManager().getDataWithPath(
        "newTopical/getNewestColumns", params, std::move(success), std::move(failure));
}
