/*
 * Fills a competency record through readCompetencyFields, the template shared with
 * LumoCompetencyInfo, so both records take the same keys.
 */
#include "foundations/course/records/LumoCompetencyCourseInfo.h"

#include "foundations/course/records/LumoCompetencyInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

namespace {

const bool lumoCompetencyCourseInfoRegistered = (foundation::registerClasses<LumoCompetencyCourseInfo>(), true);

} // namespace

LumoCompetencyCourseInfo::LumoCompetencyCourseInfo(const foundation::Json& dictionary)
{
    (void)lumoCompetencyCourseInfoRegistered;
    readCompetencyFields(*this, dictionary);
    // Runs after the fields are read, because it works on the values they hold by then.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCompetencyCourseInfo> LumoCompetencyCourseInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCompetencyCourseInfo>(dictionary);
}
