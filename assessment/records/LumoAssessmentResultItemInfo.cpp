/*
 * Reads one level of the older score scale, its two bounds and its label, from JSON, with both
 * factories handing their dictionary to the same constructor.
 */
#include "assessment/records/LumoAssessmentResultItemInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Nothing else in this file reads the constant; the constructor names it only to count as a use.
const bool lumoAssessmentResultItemInfoRegistered = (foundation::registerClasses<LumoAssessmentResultItemInfo>(), true);

} // namespace

LumoAssessmentResultItemInfo::LumoAssessmentResultItemInfo(const foundation::Json& dictionary)
{
    (void)lumoAssessmentResultItemInfoRegistered;
    const foundation::JsonReader record(dictionary);
    // Both bounds are whole numbers here, whereas the newer report's level items keep theirs as
    // text.
    minScore = record["minScore"].integerValue();
    maxScore = record["maxScore"].integerValue();
    descriptionStr = record["description"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAssessmentResultItemInfo> LumoAssessmentResultItemInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAssessmentResultItemInfo>(dictionary);
}

std::shared_ptr<LumoAssessmentResultItemInfo> LumoAssessmentResultItemInfo::resultItemInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAssessmentResultItemInfo>(dictionary);
}
