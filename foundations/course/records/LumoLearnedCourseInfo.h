#pragma once

// One row of the personal centre's studied-courses list: the course, the day it was studied as
// the list groups it ("2016年9月05日", the calendar day in Asia/Shanghai) and the study time in
// milliseconds as sent. No null replacement is applied.
#include "foundations/course/records/LumoCourseInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>

class LumoLearnedCourseInfo : public foundation::Object {
    LUMO_OBJECT(LumoLearnedCourseInfo)
public:
    foundation::Number courseId;
    // The day of `readTime`: four-digit year, "年", month, "月", two-digit day, "日".
    foundation::Text readTime;
    // `readTime` as sent, milliseconds since 1970.
    foundation::Number readTimeStamp;
    // From `courseVo`.
    std::shared_ptr<LumoCourseInfo> courseInfo;

    LumoLearnedCourseInfo() = default;
    explicit LumoLearnedCourseInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoLearnedCourseInfo> initDictionary(const foundation::Json& dictionary);

    // The day text of a time in milliseconds since 1970.
    static std::string dayTextWithMilliseconds(double milliseconds);
};
BOOST_DESCRIBE_STRUCT(LumoLearnedCourseInfo, (foundation::Object), (courseId, readTime, readTimeStamp, courseInfo))
