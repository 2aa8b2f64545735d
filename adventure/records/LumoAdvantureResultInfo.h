#pragma once

// The result of a level attempt (the `result` of the current or last passed result answer): the
// attempt's and the best score and number of correct answers, the stars the service gave, whether
// the level is passed, the stage and level names for the title bar, and the answer analysis, one
// record per question content. The analysis list is always there, empty without
// `answerAnalysisList`; after filling, nulls in the record's own fields become empty texts and
// zeros.
#include "adventure/records/LumoAnswerAnalysisInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoAdvantureResultInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureResultInfo)
public:
    // From `currScore`, `bestScore`, `currCorrectNum`, `bestCorrectNum` and `starNum`.
    long long score = 0;
    long long bestScore = 0;
    long long correctNumber = 0;
    long long bestCorrectNumber = 0;
    long long starNumber = 0;
    // From `isPass`.
    bool isPassed = false;
    // From `bigQuestId` / `bigQuestName`: the stage, a group of levels.
    foundation::Number bigStageId;
    foundation::Text bigStageName;
    // From `smallQuestId` / `smallQuestName`: the level.
    foundation::Number smallStageId;
    foundation::Text smallStageName;
    // From `answerAnalysisList`.
    std::vector<std::shared_ptr<LumoAnswerAnalysisInfo>> answerAnalysisInfos;

    LumoAdvantureResultInfo() = default;
    explicit LumoAdvantureResultInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureResultInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureResultInfo, (foundation::Object),
    (score, bestScore, correctNumber, bestCorrectNumber, starNumber, isPassed, bigStageId, bigStageName, smallStageId,
        smallStageName, answerAnalysisInfos))
