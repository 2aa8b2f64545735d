/*
 * Builds a studied-course row from its dictionary, deriving the day text from the study time and
 * handing the nested course to LumoCourseInfo.
 */
#include "foundations/course/records/LumoLearnedCourseInfo.h"

#include "platform/foundation/time/DateFormatter.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoLearnedCourseInfoRegistered = (foundation::registerClasses<LumoLearnedCourseInfo>(), true);

const foundation::DateFormatter& dayFormatter()
{
    // Built once, on first use. The pattern pads the day but not the month: 1473004800000 is
    // midnight in Shanghai and gives "2016年9月05日", while the GMT fallback would give "2016年9月04日".
    static const foundation::DateFormatter formatter("yyyy年M月dd日",
        foundation::TimeZone::named("Asia/Shanghai").value_or(foundation::TimeZone::gmt()));
    return formatter;
}

} // namespace

LumoLearnedCourseInfo::LumoLearnedCourseInfo(const foundation::Json& dictionary)
{
    (void)lumoLearnedCourseInfoRegistered;
    const foundation::JsonReader learned(dictionary);
    courseId = learned["courseId"].number();
    readTimeStamp = learned["readTime"].number();
    // Needs readTimeStamp from the line before. A time of 0 gives "1970年1月01日", not an empty text.
    readTime = dayTextWithMilliseconds(readTimeStamp.doubleValue());
    // The nested course replaces its own nulls while being built; this row's own fields do not get
    // that step.
    courseInfo = LumoCourseInfo::initWithDictionary(learned["courseVo"].json());
}

std::shared_ptr<LumoLearnedCourseInfo> LumoLearnedCourseInfo::initDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoLearnedCourseInfo>(dictionary);
}

std::string LumoLearnedCourseInfo::dayTextWithMilliseconds(double milliseconds)
{
    return dayFormatter().format(foundation::Date::fromMilliseconds(milliseconds));
}
