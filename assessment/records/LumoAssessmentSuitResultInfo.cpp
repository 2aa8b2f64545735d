/*
 * Builds one dimension's result from JSON, including the level definition nested in it. The child
 * is constructed, with its own null replacement, before the parent's pass runs. The two factories
 * are interchangeable and only add the shared pointer.
 */
#include "assessment/records/LumoAssessmentSuitResultInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAssessmentSuitResultInfoRegistered = (foundation::registerClasses<LumoAssessmentSuitResultInfo>(), true);

} // namespace

LumoAssessmentSuitResultInfo::LumoAssessmentSuitResultInfo(const foundation::Json& dictionary)
{
    (void)lumoAssessmentSuitResultInfoRegistered;
    const foundation::JsonReader record(dictionary);
    score = record["score"].integerValue();
    totalScore = record["totalScore"].integerValue();
    // Created without checking whether the key was sent, so a record built from JSON gets a
    // non-null pointer here; one made by the default constructor holds null until it is assigned.
    resultDefineInfo = std::make_shared<LumoAssessmentResultDefineInfo>(record["capabilityResultDefineVo"].json());
    titleStr = record["name"].text();
    suitDescStr = record["suitDesc"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAssessmentSuitResultInfo> LumoAssessmentSuitResultInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAssessmentSuitResultInfo>(dictionary);
}

std::shared_ptr<LumoAssessmentSuitResultInfo> LumoAssessmentSuitResultInfo::suitResultInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAssessmentSuitResultInfo>(dictionary);
}
