#pragma once

// One notice of the organisation: a system notification (a title and a time) or an activity
// announcement (a picture, a title, a time and the address of its page). Filled once from a
// server entry; the publish time is shown as "yyyy-MM-dd HH:mm" in Asia/Shanghai.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class SystemNewsInfo : public foundation::Object {
    LUMO_OBJECT(SystemNewsInfo)
public:
    static constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm";

    // The address of an announcement's page.
    foundation::Text newsContentUrl;
    foundation::Number newsId;
    foundation::Text publishTimeString;
    // Milliseconds since 1970.
    foundation::Number publishTimeStamp;
    // The picture of an announcement.
    foundation::Text sourceUrl;
    foundation::Text newsTitle;
    // `type` is 1.
    bool isImageOrVideo = false;
    // `objType` is 1.
    bool isNewsOrAnnouce = false;
    // "新闻公告" or "活动公告".
    foundation::Text newsType;

    static std::vector<foundation::JsonKey> jsonKeys()
    {
        return {{"newsContentUrl", "content"}, {"newsId", "id"}, {"publishTimeStamp", "publishTime"},
            {"sourceUrl", "url"}, {"newsTitle", "title"}, {"isImageOrVideo", "type"}, {"isNewsOrAnnouce", "objType"}};
    }

    SystemNewsInfo() = default;
    // initWithDictionary:
    explicit SystemNewsInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(SystemNewsInfo, (foundation::Object),
    (newsContentUrl, newsId, publishTimeString, publishTimeStamp, sourceUrl, newsTitle, isImageOrVideo, isNewsOrAnnouce,
        newsType))
