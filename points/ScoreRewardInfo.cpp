/*
 * Reads the texts of one reward from its JSON element and then replaces nulls.
 */
#include "points/ScoreRewardInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

ScoreRewardInfo::ScoreRewardInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader reward(dictionary);
    rewardImage = reward[""].text();
    rewardTitle = reward["title"].text();
    rewardRequire = reward["requirement"].text();
    rewardDesc = reward["description"].text();
    rewardContent = reward["prize"].text();
    rewardImageUrl = reward["imgUrl"].text();
    // Has to come after the assignments, since a null read later would stay in its field.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}
