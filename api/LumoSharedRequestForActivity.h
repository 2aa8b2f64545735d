#pragma once

// The requests of activities: all activities, those the user attends, an activity's detail, the
// activities attached to an object, finishing an activity, and whether the user has passed one.
//
// Activities are entered from different places; the detail, the completion and the pass check
// take the entry kind as a number and send the service's text code for it (3 "KC" a course,
// 4 "ACTLIST" the activity list, 5 "BANNER" a banner, 6 "LINK" a link, 7 "GG" an advert, any other
// kind the empty text, the key still present). Lists page under `pageNum` with the page size 10.
#include "api/LumoSharedRequest.h"

class LumoSharedRequestForActivity : public LumoSharedRequest {
public:
    // The service's text code of an entry kind: 3 "KC" ... 7 "GG", "" for any other number.
    static std::string enterObjTypeCode(long long kind);

    static Transfer GetAllActivityWithPageNumber(long long page, Success success, Failure failure);
    static Transfer GetMyAttendActivityWithPageNumber(long long page, Success success, Failure failure);
    static Transfer GetActivityDetailWithActivityId(const foundation::Value& activityId, long long enterObjType,
        const foundation::Value& enterObjId, Success success, Failure failure);
    // The entry type is the service's code itself ("KC" from a course), sent unchanged.
    static Transfer GetActivityOfObjectWithCourseId(const foundation::Value& courseId,
        const foundation::Value& enterObjType, Success success, Failure failure);
    // POST form; the flag travels as 1 or 0. `actResultId` and `enterObjId` are sent only when given.
    static Transfer PostFinishActivityWithEnterObjId(const foundation::Value& enterObjId,
        const foundation::Value& activityId, const foundation::Value& actResultId, long long enterObjType,
        bool actResultFlag, Success success, Failure failure);
    static Transfer GetUserActivityWhetherPassedWithActivityId(const foundation::Value& activityId,
        long long enterObjType, const foundation::Value& enterObjId, Success success, Failure failure);
};
