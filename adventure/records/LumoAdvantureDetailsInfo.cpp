/*
 * Fills a game's record from its JSON: the header figures are read by key and the stage tree is
 * delegated to the stage record. Null replacement comes last, over the finished record.
 */
#include "adventure/records/LumoAdvantureDetailsInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureDetailsInfoRegistered = (foundation::registerClasses<LumoAdvantureDetailsInfo>(), true);

} // namespace

LumoAdvantureDetailsInfo::LumoAdvantureDetailsInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureDetailsInfoRegistered;
    const foundation::JsonReader record(dictionary);
    // Ids and figures are read as general values, not as numbers, so a caller must not assume a
    // numeric id.
    advantureId = record["gameId"].value();
    advantureName = record["name"].text();
    advantureInstanceId = record["gameInstId"].value();
    playedNumber = record["questedNum"].value();
    passedNumber = record["passQuestedNum"].value();
    totalScore = record["totalScore"].value();
    ranking = record["ordSqu"].value();
    gameImageUrl = record["gameImage"].text();
    // The whole tree is built by this one call; each stage and level in it has had its own nulls
    // replaced by the time it returns.
    stageInfos = LumoAdvantureStageInfo::stageInfosOfList(record["roundLs"].arrayValue());
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureDetailsInfo> LumoAdvantureDetailsInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureDetailsInfo>(dictionary);
}
