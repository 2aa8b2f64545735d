/*
 * Turns a person's JSON dictionary into a typed record and back into a dictionary or JSON text. It
 * can also copy part of the record into a user object of another class, matching fields by name
 * through reflection.
 */
#include "app/session/LumoCreatorInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "app/helpers/NSStringJson.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"

#include <array>
#include <string_view>

LumoCreatorInfo::LumoCreatorInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader person(dictionary);
    avasterURL = person["avasterURL"].text();
    Id = person["id"].number();
    // Read as a plain integer, so it has no null state, unlike the texts and numbers around it
    // that the replacement below deals with.
    level = person["level"].integerValue();
    nickName = person["nickName"].text();
    userId = person["userId"].number();
    remark = person["remark"].text();
    realName = person["realName"].text();
    indexKey = person["indexKey"].text();
    sex = person["sex"].number();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCreatorInfo> LumoCreatorInfo::creatorInfoWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCreatorInfo>(dictionary);
}

foundation::Json LumoCreatorInfo::toDictionary() const { return foundation::JsonModel::toDictionary(*this); }

std::optional<std::string> LumoCreatorInfo::toJsonString() const
{
    return NSStringJson::convertJsonToStringFromJSONObject(toDictionary());
}

std::shared_ptr<foundation::Object> LumoCreatorInfo::toUsersJSONModel() const
{
    // Looking the class up by name spares this code its header; the result is null when no such
    // class is registered.
    const auto* cls = foundation::Class::named("MixTaskFeedbackUsersJSONModel");
    return cls ? toUsersJSONModel(*cls) : nullptr;
}

std::shared_ptr<foundation::Object> LumoCreatorInfo::toUsersJSONModel(const foundation::Class& cls) const
{
    auto user = cls.create();
    if (!user)
        return nullptr;
    // These names must exist in both classes, since the same key reads here and writes there. Id,
    // level and remark are not carried over.
    static constexpr std::array<std::string_view, 6> kCopied{
        "userId", "realName", "nickName", "avasterURL", "indexKey", "sex"};
    for (const auto name : kCopied)
        foundation::setValueForKey(*user, name, foundation::valueForKey(*this, name));
    return user;
}
