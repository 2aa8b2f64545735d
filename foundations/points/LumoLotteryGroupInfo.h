#pragma once

// The award group of a lottery board: the activity and group sent again with the draw, and one
// award record per element of `awardList`, in answer order (none when the key is absent).
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include <vector>

class LumoLotteryGroupInfo : public foundation::Object {
    LUMO_OBJECT(LumoLotteryGroupInfo)
public:
    using Awards = std::vector<std::shared_ptr<LumoActivityManagerItemInfo>>;

    foundation::Number activityId;
    foundation::Number groupId;
    Awards awardListInfos;

    LumoLotteryGroupInfo() = default;
    explicit LumoLotteryGroupInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoLotteryGroupInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoLotteryGroupInfo, (foundation::Object), (activityId, groupId, awardListInfos))
