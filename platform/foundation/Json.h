#pragma once

// Server answers and parameter dictionaries are JSON values that keep the server's key order.
// Read them through JsonReader (JsonReader.h): its readings are inert and convert the way the
// server's values are used.
#include <nlohmann/json.hpp>

namespace foundation {

using Json = nlohmann::ordered_json;

} // namespace foundation
