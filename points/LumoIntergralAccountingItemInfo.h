#pragma once

// One point record: what earned the points, when it last happened and how many points it gave.
// Filled once from one element of the points answer's `accountingItems`; JSON nulls end as ""
// or 0. The date text is made at construction in China's time zone ("yyyy-MM-dd"), a missing
// time reading as the first day of 1970.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class LumoIntergralAccountingItemInfo : public foundation::Object {
    LUMO_OBJECT(LumoIntergralAccountingItemInfo)
public:
    static constexpr const char* kTimeFormat = "yyyy-MM-dd";

    // From `eventName`.
    foundation::Text eventNameString;
    // From `eventDesc`; kept, not shown.
    foundation::Text eventDescString;
    // Milliseconds since 1970, from `lastestEventDate`.
    foundation::Number lastestEventTimestamp;
    // lastestEventTimestamp as "yyyy-MM-dd" in Asia/Shanghai.
    foundation::Text lastestEventTimeString;
    float eventScore = 0;

    LumoIntergralAccountingItemInfo() = default;
    explicit LumoIntergralAccountingItemInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoIntergralAccountingItemInfo, (foundation::Object),
    (eventNameString, eventDescString, lastestEventTimestamp, lastestEventTimeString, eventScore))
