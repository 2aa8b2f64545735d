#pragma once

// One item of the company news (information/getNews): a news item or an announcement, with its
// pictures and publish time. `content` is what a tap opens: for type 1 the service's news page
// of the item for the signed-in user, for type 2 the text itself, for any other type a web
// address. Filled once from a server entry; JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Information : public foundation::Object {
    LUMO_OBJECT(Information)
public:
    static constexpr std::int32_t kServicePageType = 1;
    static constexpr std::int32_t kTextType = 2;
    static constexpr const char* kServicePagePattern = "%@information/news/show?newsId=%@&userId=%@&companyId=%@";

    // From `id`.
    foundation::Number infoId;
    foundation::Text title;
    foundation::Text content;
    // From `url`: picture addresses joined by ";".
    foundation::Text imageUrl;
    // From `type`: 1 service page, 2 text, other web address.
    std::int32_t Type = 0;
    // `imageUrl` split at ";".
    std::vector<std::string> imageUrlArr;
    // The relative time of the publish time.
    foundation::Text publishTimeString;
    // From `publishTime`, milliseconds.
    foundation::Number publishTimeStamp;
    foundation::Number commentCount;
    // `objType` 1: a news item, else an announcement.
    bool isNews = false;

    Information() = default;
    explicit Information(const foundation::Json& dictionary);
    static std::shared_ptr<Information> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(Information, (foundation::Object),
    (infoId, title, content, imageUrl, Type, imageUrlArr, publishTimeString, publishTimeStamp, commentCount, isNews))
