/*
 * Turns the service's JSON dictionary for one award group into an object with two ids and a list
 * of award records.
 */
#include "foundations/points/LumoLotteryGroupInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression calls registerClasses for its effect and yields true, so the class is
// registered while this constant is initialised.
const bool lumoLotteryGroupInfoRegistered = (foundation::registerClasses<LumoLotteryGroupInfo>(), true);

} // namespace

LumoLotteryGroupInfo::LumoLotteryGroupInfo(const foundation::Json& dictionary)
{
    (void)lumoLotteryGroupInfoRegistered;
    const foundation::JsonReader group(dictionary);
    activityId = group["activityId"].number();
    groupId = group["groupId"].number();
    for (const auto& element : group["awardList"].arrayValue())
        awardListInfos.push_back(LumoActivityManagerItemInfo::subjectInfoWithDictionary(element));
    // Runs last because it goes over the fields filled above.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoLotteryGroupInfo> LumoLotteryGroupInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoLotteryGroupInfo>(dictionary);
}
