#pragma once

// A level's summary, as the `result` of the summary request (and of the next-level request)
// gives it: the level and its game, the cover, description and target, the courses, and the
// level's state for the user. The service calls a game "game" and a level "quest".
//
// Readings: `isPassed` is the truth value of `questPass` (texts beginning Y, y, T, t or 1-9,
// non-zero numbers); `examFlag` is YES whenever the key is there, whatever its value;
// `isLocked` only for the text "lock" exactly. `summaryCourseInfos` is always a list, empty
// without `courseLs`. After filling, nulls in the record's own fields become empty texts and
// zeros; absent keys leave their fields absent.
#include "adventure/records/LumoAdvantureSummaryCourseInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoAdvantureSummaryInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureSummaryInfo)
public:
    static constexpr const char* kLockedFlag = "lock";

    foundation::Number advantureId;
    foundation::Number advantureInstanceId;
    // The level id as the service sends it.
    foundation::Text stageId;
    foundation::Text stageName;
    bool isPassed = false;
    foundation::Number passScore;
    foundation::Number oneStarScore;
    foundation::Number twoStarScore;
    foundation::Number threeStarScore;
    foundation::Number weight;
    foundation::Number limitTime;
    foundation::Text title;
    foundation::Text imageUrl;
    foundation::Text stageIntro;
    foundation::Text stageTarget;
    bool examFlag = false;
    bool isLocked = false;
    std::vector<std::shared_ptr<LumoAdvantureSummaryCourseInfo>> summaryCourseInfos;

    LumoAdvantureSummaryInfo() = default;
    explicit LumoAdvantureSummaryInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureSummaryInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureSummaryInfo, (foundation::Object),
    (advantureId, advantureInstanceId, stageId, stageName, isPassed, passScore, oneStarScore, twoStarScore,
        threeStarScore, weight, limitTime, title, imageUrl, stageIntro, stageTarget, examFlag, isLocked,
        summaryCourseInfos))
