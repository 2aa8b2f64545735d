#pragma once

// One record of a study ranking: a colleague's place, name, avatar and points in the ranked
// period, and how many users the ranking holds. JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class RankInfo : public foundation::Object {
    LUMO_OBJECT(RankInfo)
public:
    // From 1; 0 or less means not ranked.
    foundation::Number rankNo;
    foundation::Number userId;
    foundation::Text nickName;
    foundation::Text realName;
    foundation::Number level;
    // Points in the ranked period, as the server writes them.
    foundation::Text totalScore;
    foundation::Text avatarURL;
    // Users in the ranking.
    foundation::Number rankingCount;
    // Chooses the placeholder avatar.
    foundation::Number sex;

    RankInfo() = default;
    explicit RankInfo(const foundation::Json& dictionary);
    static std::shared_ptr<RankInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(RankInfo, (foundation::Object),
    (rankNo, userId, nickName, realName, level, totalScore, avatarURL, rankingCount, sex))
