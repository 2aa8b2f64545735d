#pragma once

// The requests behind themes (topicals), series and columns: the suggested themes and their
// longer paged list, theme lists by type, series or class, the series of a parent series, the
// courses of a theme, the theme search, and the newest columns.
//
// It sends neither the user nor the organisation: its only common source is the person group,
// added to every operation when one is stored. Types are numbers; ids, request parameters and
// search texts are handed on as the caller gives them.
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Text.h"

class LumoSharedRequestForTheme : public LumoSharedRequest {
public:
    // The page sizes of the series lists (everything on one page) and of a parent's series.
    static constexpr long long kSeriesListPageSize = 9999;
    static constexpr long long kChildSeriesPageSize = 5;
    // The series class the series search asks for, a text.
    static constexpr const char* kSeriesClass = "01";

    // `topicalColumnType` only for the types 1 and 2; any other type asks for all types.
    static Transfer GetSuggestThemeListWithType(long long type, Success success, Failure failure);
    static Transfer GetMoreSuggestThemeListWithType(
        long long type, long long pageNumber, Success success, Failure failure);
    // `reqParam` only when it is a non-empty text.
    static Transfer GetThemeSeriesListWithType(long long type, const foundation::Text& requestParam,
        long long pageNumber, Success success, Failure failure);
    static Transfer GetThemeListWithType(long long type, const foundation::Value& seriesId, long long pageNumber,
        Success success, Failure failure);
    // `reqParam` whenever given, the empty text included.
    static Transfer GetThemeListByReqParam(const foundation::Text& reqParam,
        const foundation::Value& topicalColumnType, Success success, Failure failure);
    static Transfer GetThemeListSeriesId(
        const foundation::Value& seriesParentId, long long pageNum, Success success, Failure failure);
    static Transfer GetThemeDetailsWithThemeId(const foundation::Value& themeId, Success success, Failure failure);
    // `reqParam` only when it is a non-empty text.
    static Transfer GetThemeSearchSeriesListWithType(
        long long type, const foundation::Text& requestParam, Success success, Failure failure);
    static Transfer SearchThemeListWithType(
        long long type, const foundation::Text& text, long long pageNumber, Success success, Failure failure);
    // `seriesParentId` only when given.
    static Transfer GetNewColumnListWithPageNumber(
        long long pageNumber, const foundation::Value& seriesParentId, Success success, Failure failure);
};
