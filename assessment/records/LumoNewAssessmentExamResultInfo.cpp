/*
 * Builds the middle layer of the newer report from JSON. The report's constructor passes in its
 * first exam entry, and this constructor passes the nested lists on to the model and level item
 * records. The models build their own children, so one call here produces the whole subtree.
 */
#include "assessment/records/LumoNewAssessmentExamResultInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoNewAssessmentExamResultInfoRegistered
    = (foundation::registerClasses<LumoNewAssessmentExamResultInfo>(), true);

} // namespace

LumoNewAssessmentExamResultInfo::LumoNewAssessmentExamResultInfo(const foundation::Json& dictionary)
{
    (void)lumoNewAssessmentExamResultInfoRegistered;
    const foundation::JsonReader record(dictionary);
    Id = record["id"].value();
    resultId = record["cpqResultId"].value();
    examId = record["cpqExamId"].value();
    examCode = record["cpqExamCode"].text();
    // This key has no cpq prefix; the model record's field of the same name is read from
    // cpqExamResultId.
    examResultId = record["examResultId"].value();
    score = record["score"].text();
    startTime = record["startTime"].value();
    finishTime = record["finishTime"].value();
    state = record["state"].integerValue();
    // The same two keys fill levelId and levelItemId in the model and dimension records; only the
    // field names differ here.
    examLevelId = record["cpqLevelId"].value();
    examLevelItemId = record["cpqLevelItemId"].value();
    levelName = record["cpqLevelName"].text();
    levelCode = record["cpqLevelCode"].text();
    levelDesc = record["cpqLevelDesc"].text();
    modelResultInfos = lumo::recordList<LumoNewAssessmentModelResultInfo>(record["cpCpqModelResultVos"]);
    levelItemInfos = lumo::recordList<LumoNewAssessmentLevelItemInfo>(record["cpCpqLevelItemVos"]);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoNewAssessmentExamResultInfo> LumoNewAssessmentExamResultInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoNewAssessmentExamResultInfo>(dictionary);
}
