/*
 * Turns one server dictionary into an activity or award record. Plain values are copied key by
 * key, while each time is read as a number first and then formatted into a text from that field.
 * The null replacement runs last over the whole record, so the texts are made from the numbers as
 * the server sent them.
 */
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoActivityManagerItemInfoRegistered = (foundation::registerClasses<LumoActivityManagerItemInfo>(), true);

// Wraps the number in a Value and leaves the formatting to LumoSandglass. For example 86400000,
// one day after the epoch, gives "01/02 08:00" in the short pattern, as the texts are in China's
// time zone.
foundation::Text timeText(const foundation::Number& milliseconds, const char* format)
{
    return LumoSandglass::dataWithTimestamp(foundation::Value(milliseconds), format);
}

} // namespace

LumoActivityManagerItemInfo::LumoActivityManagerItemInfo(const foundation::Json& dictionary)
{
    (void)lumoActivityManagerItemInfoRegistered;
    const foundation::JsonReader item(dictionary);
    activityId = item["activityId"].number();
    activityName = item["activityName"].text();
    activityImg = item["activityImg"].text();
    activityObjId = item["activityObjId"].number();
    objectId = item["objectId"].number();
    activityUrl = item["activityUrl"].text();
    endTimeNumber = item["endTime"].number();
    beginTimeNumber = item["beginTime"].number();
    attendTimeNumber = item["attendTime"].number();
    endTime = timeText(endTimeNumber, kShortTimeFormat);
    beginTime = timeText(beginTimeNumber, kShortTimeFormat);
    attendTime = timeText(attendTimeNumber, kAttendTimeFormat);
    type = item["activityType"].text();
    // The signed integer becomes unsigned here, so a -1 from the server would read as the largest
    // unsigned value.
    activityState = static_cast<unsigned long long>(item["activityState"].integerValue());
    activitydesc = item["activitydesc"].text();
    activityStage = item["activityStage"].integerValue();
    isPassed = item["isPassed"].integerValue();
    eventDesc = item["eventDesc"].text();
    awardImg = item["awardImg"].text();
    awardDesc = item["awardDesc"].text();
    dateTimeNumber = item["dateTime"].number();
    dateTime = timeText(dateTimeNumber, kDrawTimeFormat);
    awardNums = item["awardNums"].number();
    awardPrice = item["awardPrice"].number();
    awardName = item["awardName"].text();
    displayName = item["displayName"].text();
    awardResultId = item["awardResultId"].number();
    awardId = item["awardId"].number();
    productId = item["productId"].number();
    productPrice = item["productPrice"].number();
    productName = item["productName"].text();
    productSmallImg = item["productSmallImg"].text();
    // The keys cross over from here: `awardType` fills lotteryType and `type` fills groupType,
    // while the field named type was filled from `activityType` above.
    lotteryType = item["awardType"].integerValue();
    groupType = item["type"].integerValue();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoActivityManagerItemInfo> LumoActivityManagerItemInfo::subjectInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoActivityManagerItemInfo>(dictionary);
}
