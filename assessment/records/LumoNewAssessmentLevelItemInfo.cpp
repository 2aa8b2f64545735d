/*
 * Reads one level of a newer report's scale from JSON, keeping its bounds as text, and converts
 * the last level's upper bound when a scale's full mark is asked for.
 */
#include "assessment/records/LumoNewAssessmentLevelItemInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "platform/foundation/text/Conversions.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoNewAssessmentLevelItemInfoRegistered
    = (foundation::registerClasses<LumoNewAssessmentLevelItemInfo>(), true);

} // namespace

LumoNewAssessmentLevelItemInfo::LumoNewAssessmentLevelItemInfo(const foundation::Json& dictionary)
{
    (void)lumoNewAssessmentLevelItemInfoRegistered;
    const foundation::JsonReader record(dictionary);
    Id = record["id"].value();
    levelId = record["cpqLevelId"].value();
    name = record["name"].text();
    code = record["code"].text();
    desc = record["description"].text();
    minScore = record["minScore"].text();
    maxScore = record["maxScore"].text();
    modID = record["modId"].value();
    modTime = record["modTime"].value();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoNewAssessmentLevelItemInfo> LumoNewAssessmentLevelItemInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoNewAssessmentLevelItemInfo>(dictionary);
}

// Looks at the last entry alone, so the list has to be ascending: upper bounds "60", "80", "100"
// give 100, while the reverse order would give 60.
double LumoNewAssessmentLevelItemInfo::fullMarkOf(
    const std::vector<std::shared_ptr<LumoNewAssessmentLevelItemInfo>>& levelItems)
{
    // The empty test must come first, because back() on an empty vector is undefined; a null last
    // entry also gives 0.
    if (levelItems.empty() || !levelItems.back())
        return 0;
    return foundation::doubleValueOf(levelItems.back()->maxScore.str());
}
