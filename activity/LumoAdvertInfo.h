#pragma once

// The launch advert as the service describes it (activityManage/getAdvPage): its id, title,
// picture and page, and the activity behind it. Filled once from the answer's `result`: absent
// keys leave fields absent (no advert without an id), JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoAdvertInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvertInfo)
public:
    static constexpr const char* kLinkType = "GG_LINK";
    static constexpr const char* kActivityType = "GG_HD";

    // From `activityId`.
    foundation::Number advertId;
    // From `activityName`: the title of the advert's page.
    foundation::Text advertName;
    // From `activityImg`.
    foundation::Text advertImageUrl;
    // From `activityUrl`.
    foundation::Text advertUrl;
    // The activity behind the advert.
    foundation::Number objectId;
    // "GG_LINK" (a web page) or "GG_HD" (an activity).
    foundation::Text activityType;

    LumoAdvertInfo() = default;
    explicit LumoAdvertInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvertInfo> initWithDictionary(const foundation::Json& dictionary);

    // Whether the advert offers its detail button: a page address or an activity.
    bool hasTarget() const;
};
BOOST_DESCRIBE_STRUCT(
    LumoAdvertInfo, (foundation::Object), (advertId, advertName, advertImageUrl, advertUrl, objectId, activityType))
