#pragma once

// One banner of the course page: its picture, title and the target a tap opens (a web page, a
// course, a long picture, an activity or a level game; see LumoActivityCodes). Filled once from
// a server dictionary; absent keys leave object fields absent, JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <cstdint>
#include <memory>

class LumoActivityInfo : public foundation::Object {
    LUMO_OBJECT(LumoActivityInfo)
public:
    // The banner; the entered object of an activity opened from it.
    foundation::Number id;
    foundation::Number activityId;
    // Title of the page or level a tap opens.
    foundation::Text title;
    foundation::Text contents;
    foundation::Text imageUrl;
    // From `objType`, read as a 32-bit integer.
    std::uint32_t targetType = 0;
    // From `objId`: the course, activity or level game.
    foundation::Number targetId;
    foundation::Text activityUrl;
    // From `bigIcon`.
    foundation::Text longImageUrl;

    LumoActivityInfo() = default;
    explicit LumoActivityInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoActivityInfo, (foundation::Object),
    (id, activityId, title, contents, imageUrl, targetType, targetId, activityUrl, longImageUrl))
