#pragma once

// JSON values to and from text, for the JSON cache, the person record's JSON form and the
// screens that copy answers. Containers come back as plain values the caller may change.
#include "platform/foundation/values/Json.h"

#include <optional>
#include <string>
#include <string_view>

class NSStringJson {
public:
    // Pretty-printed (indented, one entry per line) UTF-8; nothing when the value holds a text
    // that is not UTF-8.
    static std::optional<std::string> convertJsonToStringFromJSONObject(const foundation::Json& object);
    // The dictionary or list of the text; nothing for anything else or a parse error.
    static std::optional<foundation::Json> convertJsonStringToJSONObjectFromJsonString(std::string_view text);
    // A deep copy through the text form; nothing when the value cannot be written.
    static std::optional<foundation::Json> resolveToJsonObject(const foundation::Json& object);
};
