/*
 * Maps one dimension of a model from JSON to fields and builds its level scale along the way. The
 * model result's constructor creates these records through recordList. The null replacement runs
 * once the fields and the scale are in place.
 */
#include "assessment/records/LumoNewAssessmentDimensionResultInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoNewAssessmentDimensionResultInfoRegistered
    = (foundation::registerClasses<LumoNewAssessmentDimensionResultInfo>(), true);

} // namespace

LumoNewAssessmentDimensionResultInfo::LumoNewAssessmentDimensionResultInfo(const foundation::Json& dictionary)
{
    (void)lumoNewAssessmentDimensionResultInfoRegistered;
    const foundation::JsonReader record(dictionary);
    Id = record["id"].value();
    resultId = record["cpqModelResultId"].value();
    comId = record["cpqComId"].value();
    comName = record["cpqComName"].text();
    comCode = record["cpqComCode"].text();
    comMark = record["cpqComMark"].text();
    comDesc = record["cpqComDesc"].text();
    // Stays text, unlike the older report's integer scores, so code that calculates with it has to
    // convert it first.
    score = record["score"].text();
    // A level item carries the same cpqLevelId key, next to an id of its own.
    levelId = record["cpqLevelId"].value();
    levelItemId = record["cpqLevelItemId"].value();
    levelName = record["cpqLevelName"].text();
    levelCode = record["cpqLevelCode"].text();
    levelDesc = record["cpqLevelDesc"].text();
    levelItemInfos = lumo::recordList<LumoNewAssessmentLevelItemInfo>(record["cpCpqLevelItemVos"]);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoNewAssessmentDimensionResultInfo> LumoNewAssessmentDimensionResultInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoNewAssessmentDimensionResultInfo>(dictionary);
}
