#pragma once

// The points summary of the points answer's `result`: level, points, the points of the next
// level and the records of the requested page. JSON nulls end as "" or 0. The record list
// exists only when the answer has `accountingItems` (a null or empty list gives an empty one).
#include "points/LumoIntergralAccountingItemInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <optional>
#include <vector>

class LumoIntergralInfo : public foundation::Object {
    LUMO_OBJECT(LumoIntergralInfo)
public:
    using Records = std::vector<std::shared_ptr<LumoIntergralAccountingItemInfo>>;

    long long level = 0;
    // Kept, not shown.
    foundation::Text curRankName;
    foundation::Text nextRankName;
    float curScore = 0;
    float nextScore = 0;
    // From `accountingItems`, in answer order; absent when the key is.
    std::optional<Records> intergralAccountingItemInfos;

    LumoIntergralInfo() = default;
    explicit LumoIntergralInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoIntergralInfo, (foundation::Object), (level, curRankName, nextRankName, curScore, nextScore))
