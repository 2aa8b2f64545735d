#pragma once

// The requests of award lotteries: the login award, the award attached to an object, the award
// groups of a lottery board, drawing a result, confirming a won award, and the award history.
//
// The award type is a number; every other argument, the history's page included, is handed on
// as the caller holds it.
#include "api/LumoSharedRequest.h"

class LumoSharedRequestForLottery : public LumoSharedRequest {
public:
    static Transfer GetAwardOfLoginSuccess(Success success, Failure failure);
    static Transfer GetAwardOfObjectWithEnterObjId(const foundation::Value& enterObjId,
        const foundation::Value& enterObjType, Success success, Failure failure);
    static Transfer GetAwardGroupWithActivityId(const foundation::Value& activityId, Success success, Failure failure);
    // `enterObjId` is sent only when given.
    static Transfer GetAwardResultWithActivityId(const foundation::Value& activityId, const foundation::Value& groupId,
        const foundation::Value& enterObjId, const foundation::Value& enterObjType, Success success, Failure failure);
    // POST JSON; the user, the organisation and the award result travel in the address and again in
    // the body. Without any of them there is no address, and failure is called at once.
    static Transfer PostCheckAwardResultWithAwardResultId(const foundation::Value& awardResultId, long long type,
        const foundation::Value& activityName, const foundation::Value& productPrice, Success success,
        Failure failure);
    static Transfer GetAwardHistoryWithPageNum(const foundation::Value& pageNum, Success success, Failure failure);
};
