#pragma once

// One draft of a comment or a reply, as a row of the draft tables. Absent fields are written as
// "NONE"; a row read back has every field, with "" where the column was empty.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"

struct LumoDraftRecord : foundation::Object {
    LUMO_OBJECT(LumoDraftRecord)
    foundation::Text uId;
    foundation::Text posts;
    foundation::Text content;
    foundation::Text timestamp;
    foundation::Text replyIndex;

    // Fields from the keys USERID, POSTS, CONTENTTEXT, TIMESTAMP and REPLYINDEX; a missing key
    // leaves its field absent.
    static LumoDraftRecord initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoDraftRecord, (foundation::Object), (uId, posts, content, timestamp, replyIndex))
