#pragma once

// The requests of the course features: the activity and course lists, course detail and related
// courses, favourites, praise, read marks (one course online, a batch studied offline), the
// competency classes and their courses, the columns and their courses, click records and a
// download record.
//
// It follows the request conventions: no state, one network-core call per operation, answers
// handed on unread, absent values left out. Page and page-size arguments and type numbers are
// integers sent as numbers; ids, paths, lists and the competency list's paging are handed on as
// the caller gives them. The one address template (the read mark) is filled through fillPath;
// without a course id the read mark sends nothing and fails at once.
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Text.h"

class LumoSharedRequestForCourse : public LumoSharedRequest {
public:
    // `showLumoActFlag` is the text "Y" or "N", never a number.
    static Transfer GetActivityListWithShowsLumoActFlag(
        bool showsLumoActFlag, long long pageNumber, Success success, Failure failure);
    // The same request as the page-size form with the page size 10.
    static Transfer GetCourseListWithPageNumber(long long pageNumber, Success success, Failure failure);
    static Transfer GetCourseListWithPageNumber(
        long long pageNumber, long long pageSize, Success success, Failure failure);
    static Transfer GetCourseDetailsByCourseId(const foundation::Value& courseId, Success success, Failure failure);
    static Transfer GetRelateCourseListByCourseId(
        const foundation::Value& courseId, long long pageNumber, Success success, Failure failure);
    static Transfer CollectCourseByCourseId(
        const foundation::Value& courseId, long long objTye, Success success, Failure failure);
    static Transfer UnCollectCourseByCourseId(
        const foundation::Value& courseId, long long objTye, Success success, Failure failure);
    // POST form; the organisation goes under `orgId2s` only.
    static Transfer DownloadCourseByCourseId(const foundation::Value& courseId, const foundation::Value& filePath,
        long long status, Success success, Failure failure);
    static Transfer PraiseWithTargetType(
        long long targetType, const foundation::Value& targetId, Success success, Failure failure);
    // POST {} with the course, user and organisation ids in the address only. Without any of
    // them nothing is sent and failure is called at once.
    static Transfer ReadCourseByCourseId(const foundation::Value& courseId, Success success, Failure failure);
    // `reqParam` only when it is a non-empty text.
    static Transfer GetCompetencyClassLsWithRequestParam(
        const foundation::Text& requestParam, Success success, Failure failure);
    static Transfer GetCompetencyLsByCompyClassId(
        const foundation::Value& compyClassId, Success success, Failure failure);
    static Transfer GetCompyClassCourseLsWithCompyClassId(const foundation::Value& compyClassId,
        const foundation::Value& pageNum, const foundation::Value& pageSize, Success success, Failure failure);
    // `reqParam` only when it is a non-empty text; otherwise no query at all.
    static Transfer GetColumnListWithRequestParam(
        const foundation::Text& requestParam, Success success, Failure failure);
    static Transfer GetColumnCourseListWithColumnId(
        const foundation::Value& columnId, long long pageNumber, Success success, Failure failure);
    // Stamped with the present time in whole milliseconds since 1970.
    static Transfer RecodeClickWithInterfaceType(
        long long interfaceType, const foundation::Value& targetId, Success success, Failure failure);
    // The ids go under the one key `objId`, one "objId[]" pair per id, in order.
    static Transfer RecodeClicksWithInterfaceType(
        long long interfaceType, const foundation::Value& targetIds, Success success, Failure failure);
    // The list is sent unchanged as a JSON array.
    static Transfer MarkOffLineCourseReadedWithOffLineCourses(
        const foundation::Value& offLineCourses, Success success, Failure failure);
};
