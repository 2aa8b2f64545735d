/*
 * Builds the older report as a tree from one JSON dictionary. The constructor reads the scalar
 * fields, lets recordList make the scale levels and dimension results, and runs the null
 * replacement last. Both factories lead to that constructor, so a change to the mapping belongs
 * there alone.
 */
#include "assessment/records/LumoAssessmentResultInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAssessmentResultInfoRegistered = (foundation::registerClasses<LumoAssessmentResultInfo>(), true);

} // namespace

LumoAssessmentResultInfo::LumoAssessmentResultInfo(const foundation::Json& dictionary)
{
    (void)lumoAssessmentResultInfoRegistered;
    const foundation::JsonReader record(dictionary);
    reportName = record["name"].text();
    score = record["score"].integerValue();
    totalScore = record["totalScore"].integerValue();
    resultItemInfo = lumo::recordList<LumoAssessmentResultItemInfo>(record["examTestResultItemVos"]);
    suitResultInfo = lumo::recordList<LumoAssessmentSuitResultInfo>(record["examTestSuitResultVos"]);
    avgScore = record["avgScore"].integerValue();
    // Has to stay after the assignments, since a field set later would miss this pass.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAssessmentResultInfo> LumoAssessmentResultInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAssessmentResultInfo>(dictionary);
}

std::shared_ptr<LumoAssessmentResultInfo> LumoAssessmentResultInfo::resultInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAssessmentResultInfo>(dictionary);
}
