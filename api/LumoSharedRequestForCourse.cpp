/*
 * Turns each course operation into one call on the shared network manager. Most methods fill a
 * Params with session values and the caller's arguments and send it to a fixed path; the read mark
 * instead puts its ids into the address and checks them first. The short course list forwards to
 * the long one, and both click recorders take their stamp from the same helper. Session user,
 * organisation and person group are read at each call, so no method depends on an earlier one.
 */
#include "api/LumoSharedRequestForCourse.h"

#include "platform/foundation/time/Date.h"

namespace {

// The click stamp: now, in whole milliseconds since 1970.
long long clickTime() { return foundation::Date::now().milliseconds(); }

} // namespace

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetActivityListWithShowsLumoActFlag(
    bool showsLumoActFlag, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The conditional yields text, so true leaves as "Y". Adding the bool itself would make it a
    // number, as happens to actResultFlag when an activity is finished.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("showLumoActFlag", showsLumoActFlag ? "Y" : "N")
        .add("pageNum", pageNumber)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "basicCourse/getActivityLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetCourseListWithPageNumber(
    long long pageNumber, Success success, Failure failure)
{
    // The extra argument selects the overload with a page size: page 3 becomes (3, kPageSize,
    // ...). Keeping the parameters in that overload alone keeps both forms alike.
    return GetCourseListWithPageNumber(pageNumber, kPageSize, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetCourseListWithPageNumber(
    long long pageNumber, long long pageSize, Success success, Failure failure)
{
    Params params;
    // The page size is the caller's number, sent without an upper or lower limit.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("pageNum", pageNumber)
        .add("pageSize", pageSize)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "basicCourse/getCourseLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetCourseDetailsByCourseId(
    const foundation::Value& courseId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("courseId", courseId);
    return networkManager().getDataWithPath(
        "basicCourse/getCourseDetail", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetRelateCourseListByCourseId(
    const foundation::Value& courseId, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // Only the organisation is taken from the session here; neither the user nor the person group
    // is sent.
    params.add("orgId", organisationId())
        .add("courseId", courseId)
        .add("pageSize", kPageSize)
        .add("pageNum", pageNumber);
    return networkManager().getDataWithPath(
        "basicCourse/getRelatCourseLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::CollectCourseByCourseId(
    const foundation::Value& courseId, long long objTye, Success success, Failure failure)
{
    Params params;
    // The id travels under objId with its type beside it, not under courseId. To undo the mark,
    // pass the same id and type to UnCollectCourseByCourseId.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("objId", courseId)
        .add("objType", objTye);
    return networkManager().getDataWithPath("studyCommon/collect", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::UnCollectCourseByCourseId(
    const foundation::Value& courseId, long long objTye, Success success, Failure failure)
{
    Params params;
    // These keys mirror those of CollectCourseByCourseId and must stay in step with them, since
    // only the path tells adding from removing.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("objId", courseId)
        .add("objType", objTye);
    // The leading "/" is the service's own spelling; the core joins it with a single "/".
    return networkManager().getDataWithPath(
        "/studyCommon/cancelCollect", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::DownloadCourseByCourseId(
    const foundation::Value& courseId, const foundation::Value& filePath, long long status, Success success,
    Failure failure)
{
    Params params;
    // The status argument is sent under the key state, with no check of its range.
    params.add("orgId2s", organisationId())
        .add("userId", sessionUserId())
        .add("courseId", courseId)
        .add("filePath", filePath)
        .add("state", status);
    return networkManager().postDataWithPath(
        "basicCourse/downloadCourse", params, false, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::PraiseWithTargetType(
    long long targetType, const foundation::Value& targetId, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("objType", targetType)
        .add("objId", targetId);
    // The true asks for a JSON body, where the download record passes false for a form.
    return networkManager().postDataWithPath(
        "basicCourse/userAppraise", params, true, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::ReadCourseByCourseId(
    const foundation::Value& courseId, Success success, Failure failure)
{
    // The three ids travel only in the address: without any of them there is no address to send
    // to, and the caller hears so at once rather than never.
    const auto userId = sessionUserId();
    const auto orgId = organisationId();
    // The locals make sure that the ids tested are the ones sent. The course id is also tested as
    // text because it is a path segment: an empty text would give "basicCourse//markCourseReaded".
    if (courseId.isEmptyValue() || courseId.stringValue().empty() || userId.isNothing() || orgId.isNothing())
        return failWithMissingArgument(std::move(failure));
    // Each id goes in through fillPath as one percent-encoded component.
    const auto path = fillPath("basicCourse/%@/markCourseReaded?userId=%@&orgId=%@",
        {courseId.stringValue(), userId.stringValue(), orgId.stringValue()});
    // Course 12, user 7 and organisation 3 give
    // "basicCourse/12/markCourseReaded?userId=7&orgId=3". The values fill the placeholders in list
    // order, so swapping two of them would still compile but mark the wrong thing.
    return networkManager().postDataWithPath(path, Params(), true, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetCompetencyClassLsWithRequestParam(
    const foundation::Text& requestParam, Success success, Failure failure)
{
    Params params;
    // An empty request text drops only reqParam; the user, organisation and person group still go
    // out. GetColumnListWithRequestParam differs, as it then sends no parameters at all.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("personGrpId", personGroupId())
        .add("reqParam", nonEmptyText(requestParam));
    return networkManager().getDataWithPath(
        "search/getCompetencyClassLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetCompetencyLsByCompyClassId(
    const foundation::Value& compyClassId, Success success, Failure failure)
{
    Params params;
    // No page keys are sent, so the caller can't ask for a part of this list; the courses of a
    // class are what is paged.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("compyClassId", compyClassId)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "search/getCompetencyLsByCompyClassId", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetCompyClassCourseLsWithCompyClassId(
    const foundation::Value& compyClassId, const foundation::Value& pageNum, const foundation::Value& pageSize,
    Success success, Failure failure)
{
    Params params;
    // Page number and size are Values here, so kPageSize is not applied as a fallback. A caller
    // that gives neither sends a request without paging keys.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("compyClassId", compyClassId)
        .add("pageNum", pageNum)
        .add("pageSize", pageSize)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "search/getCompyClassCourseLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetColumnListWithRequestParam(
    const foundation::Text& requestParam, Success success, Failure failure)
{
    // No request text, no parameters: a null dictionary, so the address carries no query at all.
    if (requestParam.empty()) {
        return networkManager().getDataWithPath(
            "newBasicCourse/getColumnLs", foundation::Json(), std::move(success), std::move(failure));
    }
    Params params;
    // Reached only with a non-empty text, which is why nonEmptyText isn't needed here.
    params.add("reqParam", requestParam);
    return networkManager().getDataWithPath(
        "newBasicCourse/getColumnLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::GetColumnCourseListWithColumnId(
    const foundation::Value& columnId, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The person group is the only session value in this request.
    params.add("columnId", columnId)
        .add("pageSize", kPageSize)
        .add("pageNum", pageNumber)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath(
        "newBasicCourse/getColumnCourseLs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::RecodeClickWithInterfaceType(
    long long interfaceType, const foundation::Value& targetId, Success success, Failure failure)
{
    Params params;
    // The stamp is taken while the parameters are built, so it tells when the click was recorded
    // here, not when the request was sent or answered. A caller that delays this call delays the
    // stamp too.
    params.add("objType", interfaceType).add("objId", targetId).add("clickTime", clickTime());
    return networkManager().getDataWithPath("studyCommon/recordClick", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::RecodeClicksWithInterfaceType(
    long long interfaceType, const foundation::Value& targetIds, Success success, Failure failure)
{
    Params params;
    // One stamp covers the whole list: ids 4 and 9 become two "objId[]" pairs with a single
    // clickTime. The key and path are those of the single record, and only the list value makes
    // the difference.
    params.add("objType", interfaceType).add("objId", targetIds).add("clickTime", clickTime());
    return networkManager().getDataWithPath("studyCommon/recordClick", params, std::move(success), std::move(failure));
}

LumoSharedRequestForCourse::Transfer LumoSharedRequestForCourse::MarkOffLineCourseReadedWithOffLineCourses(
    const foundation::Value& offLineCourses, Success success, Failure failure)
{
    Params params;
    // No user or organisation is added from the session, so whatever the service has to know about
    // each course must already be inside the list.
    params.add("offLineCourses", offLineCourses);
    return networkManager().postDataWithPath(
        "basicCourse/markOffLineCourseReaded", params, true, std::move(success), std::move(failure));
}
