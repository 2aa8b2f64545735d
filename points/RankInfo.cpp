/*
 * Reads one ranking record from its JSON dictionary by key, numbers and texts apart, and then
 * clears the nulls out of the finished object.
 */
#include "points/RankInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

RankInfo::RankInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader record(dictionary);
    rankNo = record["rankNo"].number();
    userId = record["userId"].number();
    nickName = record["nickName"].text();
    realName = record["realName"].text();
    level = record["level"].number();
    totalScore = record["totalScore"].text();
    avatarURL = record["avatarURL"].text();
    rankingCount = record["rankingCount"].number();
    sex = record["sex"].number();
    // Has to stay last, after the fields are read; a field assigned later would miss the
    // replacement.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<RankInfo> RankInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<RankInfo>(dictionary);
}
