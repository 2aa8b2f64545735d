#pragma once

// The requests of the organisation's virtual coins: spending coins on an object, the user's
// available coins, and rewarding an object with coins. Object types are the service's text
// codes ("coin", "DSHT" a topic, "DSZL" a material, "GMKC" buying a course).
//
// Every argument is handed on as the caller holds it. Four operations have no service behind
// them: they send nothing and call failure at once, so a caller never waits for an answer.
#include "api/LumoSharedRequest.h"

class LumoShareRequestForCoin : public LumoSharedRequest {
public:
    // POST JSON; the `coinName` argument carries the number of coins and is sent as `coinNums`.
    static Transfer postVirtualSpendCoin4ObjectType(const foundation::Value& objectType,
        const foundation::Value& objectId, const foundation::Value& objectName, const foundation::Value& coinName,
        Success success, Failure failure);
    // GET with `objType` alone: no user id and no organisation id.
    static Transfer getGetMyAvailabelValueObjectType(
        const foundation::Value& objectType, Success success, Failure failure);
    static Transfer postVirtualCoinOfferCoin4ObjectType(const foundation::Value& objectType,
        const foundation::Value& objectId, const foundation::Value& objectName, const foundation::Value& coinNumbers,
        Success success, Failure failure);

    // Not offered by the service: send nothing and fail at once.
    static Transfer postVirtualGainCoinGainType(
        const foundation::Value& gainType, double coinNumbers, Success success, Failure failure);
    static Transfer getVirtualCoinGetIntegral2CoinRuleWithSuccess(Success success, Failure failure);
    static Transfer getVirtualCoinGetCoinDetailType(const foundation::Value& type,
        const foundation::Value& pageNumber, const foundation::Value& pageSize, Success success, Failure failure);
    static Transfer getVirtualCoinProductCenterPageNumber(
        const foundation::Value& pageNumber, const foundation::Value& pageSize, Success success, Failure failure);
};
