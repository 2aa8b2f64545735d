#pragma once

// The requests of the course search and the competency search: a competency class's details, a
// competency and its course count, the courses of a competency, a free-text course search, and
// the three ranked course lists (most favourited, most appraised, most commented).
//
// Besides its arguments it reads the session user, the organisation (`orgId`) and the person
// group, which is left out when none is stored. Only the free-text search sends a JSON body.
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Text.h"

class LumoSharedRequestForSearch : public LumoSharedRequest {
public:
    // `reqParam` is sent only when it is a non-empty text.
    static Transfer GetCompetencyCategoryDetailsWithRequestParam(
        const foundation::Text& requestParam, Success success, Failure failure);
    // Never sends a person group.
    static Transfer GetCompetencyDetailsWithSuccess(Success success, Failure failure);
    static Transfer GetCompetencyInfoWithCompetencyId(
        const foundation::Value& competencyId, Success success, Failure failure);
    static Transfer GetCompetencyCourseListWithCompetencyId(
        const foundation::Value& competencyId, long long pageNumber, Success success, Failure failure);
    // POST JSON.
    static Transfer SearchCourseListWithSearchText(
        const foundation::Text& searchText, long long pageNumber, Success success, Failure failure);
    static Transfer GetMostFavoriteCourseListWithPageNumber(long long pageNumber, Success success, Failure failure);
    static Transfer GetMostAppraiseCourseListWithPageNumber(long long pageNumber, Success success, Failure failure);
    static Transfer GetMostCommentCourseListWithPageNumber(long long pageNumber, Success success, Failure failure);

private:
    // The three ranked course lists differ only by path.
    static Transfer rankedCourseList(const char* path, long long pageNumber, Success success, Failure failure);
};
