/*
 * Turns each operation of the level game into at most one network request: it collects the
 * parameters, hands them with a path to the shared network manager and returns the resulting
 * transfer. Both callbacks are moved into that call, so no answer is looked at here. The user and
 * organisation ids are not arguments but are fetched through inherited helpers at every call. Two
 * operations write values into the path itself; they check those values first and end in
 * failWithMissingArgument when one is missing.
 */
#include "adventure/LumoSharedRequestForAdvanture.h"

#include "adventure/LumoAdvantureContentExamAnswerInfo.h"

namespace {

using foundation::Value;

// A list of the answer record as it is; nothing when the record has none.
Value listValue(const foundation::JsonList& list)
{
    // Absent and empty are different cases: on a new record suitIds gives an empty Value here,
    // while problemIds gives a Value that holds an empty list.
    return list.hasValue() ? Value::fromJson(list.json()) : Value();
}

} // namespace

// Values placed into an address go through fillPath, each as one percent-encoded component.

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetAdvantureListWithSuccess(
    Success success, Failure failure)
{
    // Only this request and the paged one below send personGrpId; the others identify the caller
    // by user and organisation or by user alone.
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("personGrpId", personGroupId());
    return networkManager().getDataWithPath("game/getMyDefaultGame", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetMoreAdvantureListWithPageNumber(
    long long page, Success success, Failure failure)
{
    // The page number goes out unchanged and without a range check. The size is the fixed
    // kPageSize, so a caller walks the list by changing page alone, and pages cannot overlap
    // through differing sizes.
    Params params;
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("pageSize", kPageSize)
        .add("pageNum", page)
        .add("personGrpId", personGroupId());
    return networkManager().getDataWithPath("game/getMyGames", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetAdvantureDetailsByAdvantureId(
    const foundation::Value& advantureId, Success success, Failure failure)
{
    // An address with a hole in it is never sent.
    if (advantureId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // The check above has to come first, because an empty id would turn the template into
    // "game//getGameDetail". With id 42 the path is "game/42/getGameDetail" and the parameters
    // carry gameId 42 once more.
    const auto path = fillPath("game/%@/getGameDetail", {advantureId.stringValue()});
    Params params;
    params.add("userId", sessionUserId()).add("gameId", advantureId);
    return networkManager().getDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetAdvantureSummaryInfoByAdvantureId(
    const foundation::Value& advantureId, const foundation::Value& stageId, Success success, Failure failure)
{
    // The stageId argument is sent as questId, so it has to be the id of a level.
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("questId", stageId)
        .add("gameId", advantureId); // only when given
    return networkManager().postDataWithPath(
        "game/getQuestFirstedPageInfo", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetAdvantureStartInfoByAdvantureId(
    const foundation::Value& advantureId, const foundation::Value& stageId, Success success, Failure failure)
{
    // The arguments come as game, then level. Both are foundation::Value, so the compiler accepts
    // a swapped pair and the ids would go out under each other's keys.
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("gameId", advantureId)
        .add("questId", stageId);
    return networkManager().postDataWithPath("game/startGame", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetAdvantureContentInfoByStageInstanceId(
    const foundation::Value& stageInstanceId, const foundation::Value& stageContentId, long long contentType,
    const foundation::Value& contentId, Success success, Failure failure)
{
    // The three ids are Values and may be absent, whereas contentType is a plain integer and is
    // handed over whatever it holds, 0 included.
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("questInstId", stageInstanceId)
        .add("questContentId", stageContentId)
        .add("contentType", contentType)
        .add("contentId", contentId);
    return networkManager().postDataWithPath("game/getQuestContent", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::SaveAdvantureProgressWithStageId(
    const foundation::Value& /*stageId*/, const foundation::Value& contentInstanceId,
    const foundation::Value& examResultId, long long usedTime, const LumoAdvantureContentExamAnswerInfo& examAnswerInfo,
    Success success, Failure failure)
{
    // The lists go as they are; suitIds only when the record has that list.
    Params params;
    // The service gets parallel lists, so a position must mean the same question in each of them.
    // With probIds [7, 9], the second entries of probResults, userOptions and userResults belong
    // to question 9. Dropping or reordering an element in one list alone would attach answers to
    // the wrong question. The record's isCorrectResults is not among the lists sent.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("questContentInstId", contentInstanceId)
        .add("examResultId", examResultId)
        .add("usedTime", usedTime)
        .add("probIds", listValue(examAnswerInfo.problemIds))
        .add("probResults", listValue(examAnswerInfo.problemResults))
        .add("userOptions", listValue(examAnswerInfo.userOptionIds))
        .add("userResults", listValue(examAnswerInfo.userOptionResults))
        .add("suitIds", listValue(examAnswerInfo.suitIds));
    return networkManager().postDataWithPath("game/saveExamProcess", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetAdvantureCurrentResultByStageId(
    const foundation::Value& stageId, const foundation::Value& stageInstanceId,
    const foundation::Value& advantureInstanceId, Success success, Failure failure)
{
    // Asks about one particular run: questId names the level, while questInstId and gameInstId
    // name the instances of level and game being played.
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("questId", stageId)
        .add("questInstId", stageInstanceId)
        .add("gameInstId", advantureInstanceId);
    return networkManager().postDataWithPath("game/getQuestResult", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetAdvantureLastResultByStageId(
    const foundation::Value& stageId, const foundation::Value& advantureInstanceId, Success success, Failure failure)
{
    // Unlike the current result, this one takes no level instance id; level and game instance are
    // all that narrow the search.
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("questId", stageId)
        .add("gameInstId", advantureInstanceId); // only when given
    return networkManager().postDataWithPath(
        "game/getLastPassQuestResult", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetAdvantureNextQuestByGameId(
    const foundation::Value& gameId, const foundation::Value& questId, Success success, Failure failure)
{
    // Sends the same four keys as game/startGame and game/getQuestFirstedPageInfo, so the path
    // alone decides what the service does with them.
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("gameId", gameId).add("questId", questId);
    return networkManager().postDataWithPath("game/getNextQuest", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::PostSaveQuestResultByExamResultId(
    const foundation::Value& examResultId, const foundation::Value& questId,
    const foundation::Value& questContentInstId, long long currScore, long long currCorrectNum, Success success,
    Failure failure)
{
    // The ids travel only in the address, each encoded as a component.
    const auto userId = sessionUserId();
    // Each id is fetched once into a local, so the value that is checked is also the value written
    // into the path.
    const auto orgId = organisationId();
    // Params can leave an absent value out, but a path template cannot drop a placeholder, so the
    // request is given up instead. With user 5 and organisation 8 the path becomes
    // "game/saveQuestResult?userId=5&orgId=8".
    if (userId.isNothing() || orgId.isNothing())
        return failWithMissingArgument(std::move(failure));
    const auto path = fillPath("game/saveQuestResult?userId=%@&orgId=%@", {userId.stringValue(), orgId.stringValue()});
    Params params;
    params.add("examResultId", examResultId)
        .add("questId", questId)
        .add("questContentInstId", questContentInstId)
        .add("currScore", currScore)
        .add("currCorrectNum", currCorrectNum);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetQuestFirstedPageInfoNew(
    const foundation::Value& gameId, const foundation::Value& questId, Success success, Failure failure)
{
    // Carries the same keys as GetAdvantureSummaryInfoByAdvantureId and takes its ids in the same
    // order, but goes out through getDataWithPath instead of postDataWithPath.
    Params params;
    params.add("questId", questId)
        .add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("gameId", gameId); // only when given
    return networkManager().getDataWithPath(
        "game/getQuestFirstedPageInfoNew", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::GetQuestContentNewQuestContentId(
    const foundation::Value& questContentId, long long contentType, const foundation::Value& contentId,
    const foundation::Value& questInstId, Success success, Failure failure)
{
    // The six keys match those of game/getQuestContent, but the argument order does not: the level
    // instance id comes last here and first in GetAdvantureContentInfoByStageInstanceId.
    Params params;
    params.add("questContentId", questContentId)
        .add("contentType", contentType)
        .add("contentId", contentId)
        .add("questInstId", questInstId)
        .add("userId", sessionUserId())
        .add("orgId", organisationId());
    return networkManager().getDataWithPath("game/getQuestContentNew", params, std::move(success), std::move(failure));
}

LumoSharedRequestForAdvanture::Transfer LumoSharedRequestForAdvanture::PostQuestResultNewQuestId(
    const foundation::Value& questId, const foundation::Value& gameInstId, const foundation::Value& questInstId,
    Success success, Failure failure)
{
    // The game instance comes before the level instance in the arguments, the reverse of
    // GetAdvantureCurrentResultByStageId. All three ids share one type, so moving a call from one
    // to the other needs care. This one is still a post, unlike the two requests before it.
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("questId", questId)
        .add("questInstId", questInstId)
        .add("gameInstId", gameInstId);
    return networkManager().postDataWithPath("game/getQuestResultNew", params, std::move(success), std::move(failure));
}
