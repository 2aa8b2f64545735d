#pragma once

// One day of the studied-courses list: the day label its records share and the records in the
// order they were loaded.
#include "foundations/course/records/LumoLearnedCourseInfo.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoLearnedCourseTimeInfo : public foundation::Object {
    LUMO_OBJECT(LumoLearnedCourseTimeInfo)
public:
    foundation::Text readTime;
    // Not filled by the list.
    foundation::Number readTimeStamp;
    std::vector<std::shared_ptr<LumoLearnedCourseInfo>> learnedCourseInfos;
};
BOOST_DESCRIBE_STRUCT(LumoLearnedCourseTimeInfo, (foundation::Object), (readTime, readTimeStamp))
