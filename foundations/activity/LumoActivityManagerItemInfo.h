#pragma once

// One activity as the service describes it (a row of the activity lists, an activity's detail,
// an activity attached to a course) and, reused by the lottery, one award or draw result.
//
// Filled once from a server dictionary: absent keys leave object fields absent, JSON nulls end
// as "" or 0, integer fields read 0 from nothing. The three times are kept both as the raw
// millisecond numbers and as texts made once at construction in China's time zone, whatever
// the device's zone (nothing prints as 1 January 1970, 08:00).
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoActivityManagerItemInfo : public foundation::Object {
    LUMO_OBJECT(LumoActivityManagerItemInfo)
public:
    // The patterns of the time texts.
    static constexpr const char* kShortTimeFormat = "MM/dd HH:mm";
    static constexpr const char* kAttendTimeFormat = "yyyy/MM/dd HH:mm";
    static constexpr const char* kDrawTimeFormat = "yyyy-MM-dd HH:mm";

    foundation::Number activityId;
    foundation::Text activityName;
    foundation::Text activityImg;
    // The wrapped content: a course id for "KC", an exam or survey activity id for the exam kinds.
    foundation::Number activityObjId;
    foundation::Number objectId;
    // The page of a "LINK" activity, also the address shared.
    foundation::Text activityUrl;
    // Milliseconds since 1970, from `endTime`, `beginTime` and `attendTime`.
    foundation::Number endTimeNumber;
    foundation::Number beginTimeNumber;
    // 0 or absent while the user has not joined.
    foundation::Number attendTimeNumber;
    // "MM/dd HH:mm".
    foundation::Text endTime;
    foundation::Text beginTime;
    // "yyyy/MM/dd HH:mm".
    foundation::Text attendTime;
    // The kind code of the wrapped content ("KS", "KC", "LINK", ...), from `activityType`.
    foundation::Text type;
    // Read by the stage rule where the exam kinds are opened from a course.
    unsigned long long activityState = 0;
    foundation::Text activitydesc;
    // 1 not started, 2 running, anything else ended.
    long long activityStage = 0;
    // 1 or 2: the user has taken part.
    long long isPassed = 0;
    foundation::Text eventDesc;
    foundation::Text awardImg;
    foundation::Text awardDesc;
    // Milliseconds, from `dateTime`.
    foundation::Number dateTimeNumber;
    // "yyyy-MM-dd HH:mm".
    foundation::Text dateTime;
    foundation::Number awardNums;
    foundation::Number awardPrice;
    foundation::Text awardName;
    foundation::Text displayName;
    foundation::Number awardResultId;
    foundation::Number awardId;
    foundation::Number productId;
    foundation::Number productPrice;
    foundation::Text productName;
    foundation::Text productSmallImg;
    // From `awardType`.
    long long lotteryType = 0;
    // The award group's type, from `type`.
    long long groupType = 0;

    // Every object field absent, the time texts absent, integers 0.
    LumoActivityManagerItemInfo() = default;
    explicit LumoActivityManagerItemInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoActivityManagerItemInfo> subjectInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoActivityManagerItemInfo, (foundation::Object),
    (activityId, activityName, activityImg, activityObjId, objectId, activityUrl, endTimeNumber, beginTimeNumber,
        attendTimeNumber, endTime, beginTime, attendTime, type, activityState, activitydesc, activityStage, isPassed,
        eventDesc, awardImg, awardDesc, dateTimeNumber, dateTime, awardNums, awardPrice, awardName, displayName,
        awardResultId, awardId, productId, productPrice, productName, productSmallImg, lotteryType, groupType))
