/*
 * Fills the record of a level's result from its JSON. Scores, counts and the pass flag become
 * plain numbers and a bool, ids and names keep types that can hold a null, and each analysis
 * element is built by its own record's factory. Null replacement then runs over the whole.
 */
#include "adventure/records/LumoAdvantureResultInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureResultInfoRegistered = (foundation::registerClasses<LumoAdvantureResultInfo>(), true);

} // namespace

LumoAdvantureResultInfo::LumoAdvantureResultInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureResultInfoRegistered;
    const foundation::JsonReader record(dictionary);
    // These counters cannot tell a missing figure from a real zero, as the fields are plain
    // integers.
    score = record["currScore"].integerValue();
    bestScore = record["bestScore"].integerValue();
    correctNumber = record["currCorrectNum"].integerValue();
    bestCorrectNumber = record["bestCorrectNum"].integerValue();
    starNumber = record["starNum"].integerValue();
    isPassed = record["isPass"].boolValue();
    bigStageId = record["bigQuestId"].number();
    bigStageName = record["bigQuestName"].text();
    smallStageId = record["smallQuestId"].number();
    smallStageName = record["smallQuestName"].text();
    // Appends in the service's order, one record per element, so positions here match those in the
    // JSON list.
    for (const auto& element : record["answerAnalysisList"].arrayValue())
        answerAnalysisInfos.push_back(LumoAnswerAnalysisInfo::initWithDictionary(element));
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureResultInfo> LumoAdvantureResultInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureResultInfo>(dictionary);
}
