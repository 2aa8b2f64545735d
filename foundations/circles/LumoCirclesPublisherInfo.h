#pragma once

// The author of a training-class question, as the question lists send it under `user`. Filled
// once from its dictionary; JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoCirclesPublisherInfo : public foundation::Object {
    LUMO_OBJECT(LumoCirclesPublisherInfo)
public:
    foundation::Number userId;
    foundation::Text nickName;
    // The avatar's address.
    foundation::Text avasterURL;
    // 1 and 2 choose the two placeholder avatars.
    foundation::Number sex;

    LumoCirclesPublisherInfo() = default;
    explicit LumoCirclesPublisherInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCirclesPublisherInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoCirclesPublisherInfo, (foundation::Object), (userId, nickName, avasterURL, sex))
