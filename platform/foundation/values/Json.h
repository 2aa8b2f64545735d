#pragma once

// Server answers and parameter dictionaries are JSON values that keep the server's key order.
// Read them through JsonReader (JsonReader.h): its readings are inert and convert the way the
// server's values are used.
//
// JSON text from outside is parsed with parseJson only: it refuses text nested deeper than
// kMaxNestingDepth before any value is built, so the recursive readers further on (copies,
// Value::fromJson, records) never meet a deeper value.
#include "platform/foundation/values/Nesting.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace foundation {

using Json = nlohmann::ordered_json;

// The value of a JSON text; discarded (is_discarded()) when the text is not JSON or when its
// lists and dictionaries nest deeper than kMaxNestingDepth.
Json parseJson(std::string_view text);
// Levels of lists and dictionaries: a scalar is 0, [] is 1, [{}] is 2. Reads without recursion
// and stops counting past `limit`, so a value of any depth may be asked.
int jsonDepth(const Json& json, int limit = kMaxNestingDepth);
// True when the value nests no deeper than kMaxNestingDepth.
inline bool nestsWithinLimit(const Json& json) { return jsonDepth(json) <= kMaxNestingDepth; }

} // namespace foundation
