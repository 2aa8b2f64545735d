/*
 * Builds the root of the newer report from one JSON dictionary, and with it the whole tree.
 * Control runs down from here: the report makes at most one exam result, which makes the models,
 * which make their dimensions, with level scales attached at each depth. The null replacement on
 * the report itself comes last.
 */
#include "assessment/records/LumoNewAssessmentResultInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoNewAssessmentResultInfoRegistered = (foundation::registerClasses<LumoNewAssessmentResultInfo>(), true);

} // namespace

LumoNewAssessmentResultInfo::LumoNewAssessmentResultInfo(const foundation::Json& dictionary)
{
    (void)lumoNewAssessmentResultInfoRegistered;
    const foundation::JsonReader record(dictionary);
    Id = record["Id"].value();
    userId = record["userId"].value();
    assessmentId = record["cpqId"].value();
    assessmentName = record["cpqName"].text();
    assessmentCode = record["cpqCode"].text();
    score = record["score"].text();
    avgScore = record["avgScore"].text();
    // Read from cpqDesc, whereas a level item's desc comes from description.
    desc = record["cpqDesc"].text();
    startTime = record["startTime"].value();
    finishTime = record["finishTime"].value();
    orgId = record["orgId"].value();
    state = record["state"].integerValue();
    assessmentLevelId = record["cpqLevelId"].value();
    assessmentLevelItemId = record["cpqLevelItemId"].value();
    levelName = record["cpqLevelName"].text();
    levelCode = record["cpqLevelCode"].text();
    levelDesc = record["cpqLevelDesc"].text();
    comType = record["comType"].integerValue();
    // The array test rules out a non-array value with a positive count before at(0) is used. With
    // three entries the first becomes the exam result and the other two are ignored; with none the
    // pointer is left null, so readers have to test it.
    if (const auto exams = record["cpCpqExamRelationResultVos"]; exams.count() > 0 && exams.isArray())
        assessmentExamResultInfo = std::make_shared<LumoNewAssessmentExamResultInfo>(exams.at(0).json());
    levelItems = lumo::recordList<LumoNewAssessmentLevelItemInfo>(record["cpCpqLevelItemVos"]);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoNewAssessmentResultInfo> LumoNewAssessmentResultInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoNewAssessmentResultInfo>(dictionary);
}
