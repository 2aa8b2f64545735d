#pragma once

// One row of the JSON cache: a server answer as JSON text, kept under a screen's function code
// (first-page rows) or under an offline course id (offline rows, with a state and a time text).
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"

struct LumoJSONCacheRecord : foundation::Object {
    LUMO_OBJECT(LumoJSONCacheRecord)
    foundation::Text userId;
    foundation::Text jsonString;
    foundation::Text functionCode;
    foundation::Text offlineCacheId;
    foundation::Text jsonCacheId;
    foundation::Text timestamp;

    // Fields from the keys USERID, JSONSTRING, FUNCTIONCODE, OFFLINECACHEID, JSONCACHEID, TIMESTAMP.
    static LumoJSONCacheRecord initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoJSONCacheRecord, (foundation::Object), (userId, jsonString, functionCode, offlineCacheId, jsonCacheId, timestamp))
