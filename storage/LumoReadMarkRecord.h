#pragma once

// A read mark: the user who opened an item and the item's id, both decimal texts.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"

struct LumoReadMarkRecord : foundation::Object {
    LUMO_OBJECT(LumoReadMarkRecord)
    foundation::Text userId;
    foundation::Text detailId;

    LumoReadMarkRecord() = default;
    LumoReadMarkRecord(foundation::Text user, foundation::Text detail) : userId(std::move(user)), detailId(std::move(detail)) {}

    // Fields from the keys USERID and DetailId.
    static LumoReadMarkRecord initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoReadMarkRecord, (foundation::Object), (userId, detailId))
