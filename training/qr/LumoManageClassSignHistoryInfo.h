#pragma once

// One row of a training class's sign-in history, from an element of the answer's `result`: the
// sign-in's name, when the session starts, when the user signed in and when the sign-in period
// ends (milliseconds since 1970, each also as "MM月dd日HH:mm:ss" in Shanghai time; an absent time
// reads as 0), whether the user is signed in (`state` 1) and, for a sign-in after the end, how
// late in the largest whole unit. JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <cstdint>
#include <memory>
#include <string>

class LumoManageClassSignHistoryInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassSignHistoryInfo)
public:
    static constexpr const char* kTimeFormat = "MM月dd日HH:mm:ss";
    static constexpr std::int64_t kDayMs = 86400000;
    static constexpr std::int64_t kHourMs = 3600000;
    static constexpr std::int64_t kMinuteMs = 60000;
    static constexpr std::int64_t kSecondMs = 1000;

    foundation::Text courseName;       // `signDefineName`
    foundation::Number startTimestamp; // `startTime`
    foundation::Text startTimeString;
    foundation::Number signTimestamp; // `signTime`
    foundation::Text signTimeString;
    foundation::Number endTimestamp; // `endTime`
    foundation::Text endTimeString;
    // Empty when not late.
    foundation::Text lateTimeString;
    bool isSigned = false; // `state` read as an integer is 1

    LumoManageClassSignHistoryInfo() = default;
    explicit LumoManageClassSignHistoryInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassSignHistoryInfo> initWithDictionary(const foundation::Json& dictionary);

    // The lateness text of d milliseconds (d > 0): "迟到N天", "迟到N时", "迟到N分" or "迟到N秒" with
    // the largest whole unit, and "迟到1秒" below a second.
    static std::string formatLateTimeString(std::int64_t lateness);
};
BOOST_DESCRIBE_STRUCT(LumoManageClassSignHistoryInfo, (foundation::Object),
    (courseName, startTimestamp, startTimeString, signTimestamp, signTimeString, endTimestamp, endTimeString,
        lateTimeString, isSigned))
