#pragma once

// Server answers and parameter dictionaries are JSON values that keep the server's key order.
#include <nlohmann/json.hpp>

namespace foundation {

using Json = nlohmann::ordered_json;

} // namespace foundation
