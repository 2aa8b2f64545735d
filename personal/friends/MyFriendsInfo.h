#pragma once

// One friend of the signed-in user ("学友"): id, nickname, avatar address and level. Fields keep
// the server's values; a missing key leaves its field absent, a JSON null becomes "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class MyFriendsInfo : public foundation::Object {
    LUMO_OBJECT(MyFriendsInfo)
public:
    foundation::Number userId;
    foundation::Text nickname;
    foundation::Text headURL;
    foundation::Number level;

    static std::vector<foundation::JsonKey> jsonKeys() { return {{"nickname", "nickName"}, {"headURL", "avasterURL"}}; }

    MyFriendsInfo() = default;
    // initWithDictionary:
    explicit MyFriendsInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(MyFriendsInfo, (foundation::Object), (userId, nickname, headURL, level))
