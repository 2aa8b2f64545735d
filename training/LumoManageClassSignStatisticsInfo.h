#pragma once

// One sign-in of a training class as the class statistics receive it (an element of
// classes/statistics/sign/list's `result`): its name, period and the signed, unsigned and late
// counts. The period texts are made when the record is made, in Asia/Shanghai, with the
// calendar year ("yyyy"), so late-December dates keep their year. JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <cstdint>
#include <memory>

class LumoManageClassSignStatisticsInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassSignStatisticsInfo)
public:
    static constexpr const char* kTimeFormat = "yyyy/MM/dd HH:mm";

    foundation::Number id;
    foundation::Text name;
    foundation::Number beginTimestamp; // `beginTime`, milliseconds since 1970
    foundation::Number endTimestamp;   // `endTime`
    foundation::Text beginTimeString;
    foundation::Text endTimeString;
    std::int64_t signCount = 0;
    std::int64_t unsignCount = 0; // `unSignCount`
    std::int64_t lateCount = 0;

    LumoManageClassSignStatisticsInfo() = default;
    explicit LumoManageClassSignStatisticsInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassSignStatisticsInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoManageClassSignStatisticsInfo, (foundation::Object),
    (id, name, beginTimestamp, endTimestamp, beginTimeString, endTimeString, signCount, unsignCount, lateCount))
