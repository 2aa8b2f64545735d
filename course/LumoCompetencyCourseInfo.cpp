#include "course/LumoCompetencyCourseInfo.h"

#include "app/NSObjectReplaceNullProperty.h"

#include "platform/foundation/JsonReader.h"

namespace {

const bool registered = (foundation::registerClasses<LumoCompetencyCourseInfo>(), true);

} // namespace

LumoCompetencyCourseInfo::LumoCompetencyCourseInfo(const foundation::Json& dictionary)
{
    (void)registered;
    const foundation::JsonReader competency(dictionary);
    competencyId = competency["competencyId"].number();
    competencyName = competency["competencyName"].text();
    competencyDesc = competency["competencyDesc"].text();
    courseNumber = competency["courseNum"].number();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCompetencyCourseInfo> LumoCompetencyCourseInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCompetencyCourseInfo>(dictionary);
}
