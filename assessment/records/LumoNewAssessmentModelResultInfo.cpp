/*
 * Builds one model's result from JSON, with its level scale and its dimension results nested
 * inside. The exam result's constructor creates these through recordList, and the dimension
 * records created here build scales of their own. Each child finishes its own null replacement
 * before this object's pass runs at the end of the constructor.
 */
#include "assessment/records/LumoNewAssessmentModelResultInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoNewAssessmentModelResultInfoRegistered
    = (foundation::registerClasses<LumoNewAssessmentModelResultInfo>(), true);

} // namespace

LumoNewAssessmentModelResultInfo::LumoNewAssessmentModelResultInfo(const foundation::Json& dictionary)
{
    (void)lumoNewAssessmentModelResultInfoRegistered;
    const foundation::JsonReader record(dictionary);
    Id = record["id"].value();
    examResultId = record["cpqExamResultId"].value();
    modelId = record["cpqModelId"].value();
    modelName = record["cpqModelName"].text();
    modelCode = record["cpqModelCode"].text();
    modelDesc = record["cpqModelDesc"].text();
    score = record["score"].text();
    state = record["state"].integerValue();
    levelId = record["cpqLevelId"].value();
    levelItemId = record["cpqLevelItemId"].value();
    levelName = record["cpqLevelName"].text();
    levelCode = record["cpqLevelCode"].text();
    levelDesc = record["cpqLevelDesc"].text();
    // This key also appears in the report, exam and dimension records, and in each it fills that
    // record's own scale.
    levelItemInfos = lumo::recordList<LumoNewAssessmentLevelItemInfo>(record["cpCpqLevelItemVos"]);
    comResultInfos = lumo::recordList<LumoNewAssessmentDimensionResultInfo>(record["cpCpqComResultVos"]);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoNewAssessmentModelResultInfo> LumoNewAssessmentModelResultInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoNewAssessmentModelResultInfo>(dictionary);
}
