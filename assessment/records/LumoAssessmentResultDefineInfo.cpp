/*
 * Turns one JSON dictionary into a level definition: the constructor reads three keys and then
 * runs the null replacement over the object, and initWithDictionary wraps that constructor in a
 * shared pointer.
 */
#include "assessment/records/LumoAssessmentResultDefineInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs the registration at static initialisation and then yields true.
const bool lumoAssessmentResultDefineInfoRegistered
    = (foundation::registerClasses<LumoAssessmentResultDefineInfo>(), true);

} // namespace

LumoAssessmentResultDefineInfo::LumoAssessmentResultDefineInfo(const foundation::Json& dictionary)
{
    (void)lumoAssessmentResultDefineInfoRegistered;
    const foundation::JsonReader record(dictionary);
    id = record["id"].value();
    desc = record["description"].text();
    name = record["name"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAssessmentResultDefineInfo> LumoAssessmentResultDefineInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAssessmentResultDefineInfo>(dictionary);
}
