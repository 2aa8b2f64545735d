#pragma once

// A read mark: the user who opened an item and the item's id, both decimal texts.
#include "platform/foundation/Json.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>

struct LumoReadMarkRecord {
    std::optional<std::string> userId;
    std::optional<std::string> detailId;

    // Fields from the keys USERID and DetailId.
    static LumoReadMarkRecord initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoReadMarkRecord, (), (userId, detailId))
