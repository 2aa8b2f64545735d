/*
 * Fills a course record from a JSON dictionary with readCompetencyFields, then runs the null
 * replacement. That pass comes last because it works on the fields already read.
 */
#include "course/LumoCompetencyCourseInfo.h"

#include "course/LumoCompetencyInfo.h"

#include "app/NSObjectReplaceNullProperty.h"

namespace {

// Registration happens during static initialisation; the comma expression only gives the flag its
// value.
const bool registered = (foundation::registerClasses<LumoCompetencyCourseInfo>(), true);

} // namespace

LumoCompetencyCourseInfo::LumoCompetencyCourseInfo(const foundation::Json& dictionary)
{
    (void)registered;
    readCompetencyFields(*this, dictionary);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCompetencyCourseInfo> LumoCompetencyCourseInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCompetencyCourseInfo>(dictionary);
}
