/*
 * Fills a notice from one server entry, reading the raw keys, deriving the display time and the
 * kind's name from them, and replacing nulls at the end.
 */
#include "personal/news/SystemNewsInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

namespace {
const bool systemNewsInfoRegistered = (foundation::registerClasses<SystemNewsInfo>(), true);
} // namespace

SystemNewsInfo::SystemNewsInfo(const foundation::Json& dictionary)
{
    (void)systemNewsInfoRegistered;
    const foundation::JsonReader entry(dictionary);
    newsContentUrl = entry["content"].text();
    newsId = entry["id"].number();
    publishTimeStamp = entry["publishTime"].number();
    // Formats the number read just above, so it must stay after that line.
    publishTimeString = LumoSandglass::dataWithTimestamp(foundation::Value(publishTimeStamp), kTimeFormat);
    sourceUrl = entry["url"].text();
    newsTitle = entry["title"].text();
    isImageOrVideo = entry["type"].integerValue() == 1;
    isNewsOrAnnouce = entry["objType"].integerValue() == 1;
    // An `objType` other than 1 counts as an activity announcement.
    newsType = isNewsOrAnnouce ? "新闻公告" : "活动公告";
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}
