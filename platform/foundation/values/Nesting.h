#pragma once

// How deep data from outside may nest. Every reader that walks such data by recursion (service
// answers as JSON, values and records made from them, property lists and keyed archives) takes
// at most this many levels of lists, dictionaries and records and refuses deeper input as bad
// input, so no input can exhaust the stack.
#include "platform/foundation/Limits.h"

namespace foundation {

inline constexpr int kMaxNestingDepth = limits::kMaxNestingDepth;

} // namespace foundation
