/*
 * Turns coin operations into requests of the shared network core. Spending and offering build the
 * same four keys and differ only in their path, so a change to one body usually concerns the
 * other. The remaining GET asks for an available value by object type, and the other operations
 * end in the base's local failure without touching their arguments.
 */
#include "api/LumoShareRequestForCoin.h"

LumoShareRequestForCoin::Transfer LumoShareRequestForCoin::postVirtualSpendCoin4ObjectType(
    const foundation::Value& objectType, const foundation::Value& objectId, const foundation::Value& objectName,
    const foundation::Value& coinName, Success success, Failure failure)
{
    Params params;
    // The keys are the service's names, not those of the arguments. An argument that holds nothing
    // is left out by Params and the POST is still sent, so a caller that must have an amount has
    // to check it first.
    params.add("objType", objectType).add("objId", objectId).add("objName", objectName).add("coinNums", coinName);
    return networkManager().postDataWithPath(
        "virtualCoin/spendCoin4Object", params, std::move(success), std::move(failure));
}

LumoShareRequestForCoin::Transfer LumoShareRequestForCoin::getGetMyAvailabelValueObjectType(
    const foundation::Value& objectType, Success success, Failure failure)
{
    Params params;
    params.add("objType", objectType);
    return networkManager().getDataWithPath(
        "virtualCoin/getMyAvailableValue", params, std::move(success), std::move(failure));
}

LumoShareRequestForCoin::Transfer LumoShareRequestForCoin::postVirtualCoinOfferCoin4ObjectType(
    const foundation::Value& objectType, const foundation::Value& objectId, const foundation::Value& objectName,
    const foundation::Value& coinNumbers, Success success, Failure failure)
{
    Params params;
    params.add("objType", objectType).add("objId", objectId).add("objName", objectName).add("coinNums", coinNumbers);
    return networkManager().postDataWithPath(
        "virtualCoin/offerCoin4Object", params, std::move(success), std::move(failure));
}

// The arguments have no names because nothing reads them. The success callback is discarded
// uncalled, and failure arrives later on the main thread with the same code, -1000, that a missing
// argument gives, so the code alone does not tell the two cases apart.
LumoShareRequestForCoin::Transfer LumoShareRequestForCoin::postVirtualGainCoinGainType(
    const foundation::Value&, double, Success, Failure failure)
{
    return failWithMissingArgument(std::move(failure));
}

LumoShareRequestForCoin::Transfer LumoShareRequestForCoin::getVirtualCoinGetIntegral2CoinRuleWithSuccess(
    Success, Failure failure)
{
    return failWithMissingArgument(std::move(failure));
}

LumoShareRequestForCoin::Transfer LumoShareRequestForCoin::getVirtualCoinGetCoinDetailType(
    const foundation::Value&, const foundation::Value&, const foundation::Value&, Success, Failure failure)
{
    return failWithMissingArgument(std::move(failure));
}

LumoShareRequestForCoin::Transfer LumoShareRequestForCoin::getVirtualCoinProductCenterPageNumber(
    const foundation::Value&, const foundation::Value&, Success, Failure failure)
{
    return failWithMissingArgument(std::move(failure));
}
