#pragma once

// One row of the JSON cache: a server answer as JSON text, kept under a screen's function code
// (first-page rows) or under an offline course id (offline rows, with a state and a time text).
#include "platform/foundation/Json.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>

struct LumoJSONCacheRecord {
    std::optional<std::string> userId;
    std::optional<std::string> jsonString;
    std::optional<std::string> functionCode;
    std::optional<std::string> offlineCacheId;
    std::optional<std::string> jsonCacheId;
    std::optional<std::string> timestamp;

    // Fields from the keys USERID, JSONSTRING, FUNCTIONCODE, OFFLINECACHEID, JSONCACHEID, TIMESTAMP.
    static LumoJSONCacheRecord initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoJSONCacheRecord, (), (userId, jsonString, functionCode, offlineCacheId, jsonCacheId, timestamp))
