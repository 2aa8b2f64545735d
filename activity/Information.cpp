/*
 * Turns one server entry of the news list into an item whose fields a row or page can show
 * directly. The constructor copies the entry, derives the picture list and the relative time,
 * builds a page address for service-page items, and replaces nulls as its last step.
 */
#include "activity/Information.h"

#include "app/config/LumoConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/session/LoginResultInfo.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"

namespace {

const bool informationRegistered = (foundation::registerClasses<Information>(), true);

std::string serverAddress()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localServerConfig ? local->localServerConfig->serverAddress.str() : std::string();
}

} // namespace

Information::Information(const foundation::Json& dictionary)
{
    (void)informationRegistered;
    const foundation::JsonReader entry(dictionary);
    infoId = entry["id"].number();
    title = entry["title"].text();
    imageUrl = entry["url"].text();
    Type = static_cast<std::int32_t>(entry["type"].integerValue());
    imageUrlArr = foundation::split(imageUrl.str(), ";");
    publishTimeStamp = entry["publishTime"].number();
    // A missing time goes in as an empty value, so it stays distinct from a real timestamp of 0;
    // nulls are replaced only later.
    publishTimeString = LumoSandglass::passedTimeWithTimestamp(
        publishTimeStamp.isNothing() ? foundation::Value() : foundation::Value(publishTimeStamp));
    commentCount = entry["commentCount"].number();
    isNews = entry["objType"].integerValue() == 1;
    if (Type == kServicePageType) {
        const auto session = LoginResultInfo::sharedLoginResult();
        // Filled in order: with address "A/", item 7, user 3 and company 9 the result is
        // "A/information/news/show?newsId=7&userId=3&companyId=9".
        content = LumoLocalizedString::fill(kServicePagePattern,
            {serverAddress(), infoId.stringValue(), session->userId.stringValue(), session->orgId.stringValue()});
    } else {
        content = entry["content"].text();
    }
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<Information> Information::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<Information>(dictionary);
}
