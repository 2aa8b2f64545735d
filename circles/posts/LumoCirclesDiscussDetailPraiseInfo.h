#pragma once

// One user who praised a circle topic, as a praise-list answer sends it. Keys that are absent
// leave their fields empty; `level` is read as an integer (0 when absent).
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <cstdint>
#include <memory>
#include <vector>

class LumoCirclesDiscussDetailPraiseInfo : public foundation::Object {
    LUMO_OBJECT(LumoCirclesDiscussDetailPraiseInfo)
public:
    foundation::Number userId;
    // From `postTime`.
    foundation::Number praiseTime;
    foundation::Text realName;
    foundation::Text nickName;
    foundation::Number gender;
    foundation::Text avatarUrl;
    std::int64_t level = 0;

    LumoCirclesDiscussDetailPraiseInfo() = default;
    explicit LumoCirclesDiscussDetailPraiseInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCirclesDiscussDetailPraiseInfo> initDictionary(const foundation::Json& dictionary);
    // One record per object of the list, in order; anything but a list gives none.
    static std::vector<std::shared_ptr<LumoCirclesDiscussDetailPraiseInfo>> listWithArray(const foundation::Json& list);
};
BOOST_DESCRIBE_STRUCT(LumoCirclesDiscussDetailPraiseInfo, (foundation::Object),
    (userId, praiseTime, realName, nickName, gender, avatarUrl, level))
