#pragma once

// One draft of a comment or a reply, as a row of the draft tables. Absent fields are written as
// "NONE"; a row read back has every field, with "" where the column was empty.
#include "platform/foundation/Json.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>

struct LumoDraftRecord {
    std::optional<std::string> uId;
    std::optional<std::string> posts;
    std::optional<std::string> content;
    std::optional<std::string> timestamp;
    std::optional<std::string> replyIndex;

    // Fields from the keys USERID, POSTS, CONTENTTEXT, TIMESTAMP and REPLYINDEX; a missing key
    // leaves its field absent.
    static LumoDraftRecord initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoDraftRecord, (), (uId, posts, content, timestamp, replyIndex))
