#pragma once

// The requests of the level game: the user's games, a game's detail, starting a level, a
// level's first page and contents, saving answers and level results, and the results of the
// current and the last passed level. The service calls a game "game" and a level "quest".
// Like every request class it has no state, sends one request per operation and hands the
// answer on unread; absent values are left out.
#include "api/LumoSharedRequest.h"

class LumoAdvantureContentExamAnswerInfo;

class LumoSharedRequestForAdvanture : public LumoSharedRequest {
public:
    static Transfer GetAdvantureListWithSuccess(Success success, Failure failure);
    static Transfer GetMoreAdvantureListWithPageNumber(long long page, Success success, Failure failure);
    // The game id goes both into the address and into the query; without it nothing is sent.
    static Transfer GetAdvantureDetailsByAdvantureId(
        const foundation::Value& advantureId, Success success, Failure failure);
    static Transfer GetAdvantureSummaryInfoByAdvantureId(
        const foundation::Value& advantureId, const foundation::Value& stageId, Success success, Failure failure);
    static Transfer GetAdvantureStartInfoByAdvantureId(
        const foundation::Value& advantureId, const foundation::Value& stageId, Success success, Failure failure);
    static Transfer GetAdvantureContentInfoByStageInstanceId(const foundation::Value& stageInstanceId,
        const foundation::Value& stageContentId, long long contentType, const foundation::Value& contentId,
        Success success, Failure failure);
    // The level id is taken for the callers' sake but the service does not want it.
    static Transfer SaveAdvantureProgressWithStageId(const foundation::Value& stageId,
        const foundation::Value& contentInstanceId, const foundation::Value& examResultId, long long usedTime,
        const LumoAdvantureContentExamAnswerInfo& examAnswerInfo, Success success, Failure failure);
    static Transfer GetAdvantureCurrentResultByStageId(const foundation::Value& stageId,
        const foundation::Value& stageInstanceId, const foundation::Value& advantureInstanceId, Success success,
        Failure failure);
    static Transfer GetAdvantureLastResultByStageId(const foundation::Value& stageId,
        const foundation::Value& advantureInstanceId, Success success, Failure failure);
    static Transfer GetAdvantureNextQuestByGameId(
        const foundation::Value& gameId, const foundation::Value& questId, Success success, Failure failure);
    // The session's user and organisation ids go only in the address; without them nothing
    // is sent.
    static Transfer PostSaveQuestResultByExamResultId(const foundation::Value& examResultId,
        const foundation::Value& questId, const foundation::Value& questContentInstId, long long currScore,
        long long currCorrectNum, Success success, Failure failure);
    static Transfer GetQuestFirstedPageInfoNew(
        const foundation::Value& gameId, const foundation::Value& questId, Success success, Failure failure);
    static Transfer GetQuestContentNewQuestContentId(const foundation::Value& questContentId, long long contentType,
        const foundation::Value& contentId, const foundation::Value& questInstId, Success success, Failure failure);
    static Transfer PostQuestResultNewQuestId(const foundation::Value& questId, const foundation::Value& gameInstId,
        const foundation::Value& questInstId, Success success, Failure failure);
};
