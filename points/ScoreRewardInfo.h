#pragma once

// One reward that points can earn: its name, what it takes, a description, the prize and the
// address of its picture. JSON nulls end as "".
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class ScoreRewardInfo : public foundation::Object {
    LUMO_OBJECT(ScoreRewardInfo)
public:
    // The entry whose key is the empty text; not shown.
    foundation::Text rewardImage;
    // From `title`.
    foundation::Text rewardTitle;
    // From `requirement`.
    foundation::Text rewardRequire;
    // From `description`.
    foundation::Text rewardDesc;
    // From `prize`; kept, not shown.
    foundation::Text rewardContent;
    // From `imgUrl`: absolute, or relative to the server address.
    foundation::Text rewardImageUrl;

    ScoreRewardInfo() = default;
    explicit ScoreRewardInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(ScoreRewardInfo, (foundation::Object),
    (rewardImage, rewardTitle, rewardRequire, rewardDesc, rewardContent, rewardImageUrl))
