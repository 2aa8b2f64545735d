#pragma once

// One clock-in as the service answers it, and also the filter of the clock-in history: as a
// filter it holds only what is searched for (a name in realName, a date range in startTime and
// endTime, a state). Numbers and texts are nullable; the dictionary form holds one key per
// field that holds a value, named as the field. The record is registered by its class name.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>

class LumoTaskSignHistory : public foundation::Object {
    LUMO_OBJECT(LumoTaskSignHistory)
public:
    foundation::Number id;
    // The sign-in definition the clock-in answered.
    foundation::Number taskSignId;
    foundation::Number userId;
    // Milliseconds since 1970.
    foundation::Number taskSignTime;
    // 999 is an abnormal clock-in.
    foundation::Number state;
    foundation::Text address;
    // Longitude and latitude as decimal texts joined by a comma.
    foundation::Text location;
    foundation::Number orgId;
    foundation::Number deptId;
    foundation::Text taskSignName;
    foundation::Text realName;
    foundation::Text nickName;
    // As a filter: the first and last day of the range, "yyyy-MM-dd".
    foundation::Text startTime;
    foundation::Text endTime;

    LumoTaskSignHistory();
    // A record with only realName set.
    static std::shared_ptr<LumoTaskSignHistory> initWithRealName(const std::string& realName);
    // Every state but 999 (and no state) is a normal clock-in.
    bool isNormalState() const { return state.integerValue() != kAbnormalState; }
    static constexpr long long kAbnormalState = 999;
    // The fields that hold a value, under their own names.
    foundation::Json toDictionary() const;
};
BOOST_DESCRIBE_STRUCT(LumoTaskSignHistory, (foundation::Object),
    (id, taskSignId, userId, taskSignTime, state, address, location, orgId, deptId, taskSignName, realName, nickName,
        startTime, endTime))
