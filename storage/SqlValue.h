#pragma once

// One value as it travels to and from SQLite: nothing (NULL), a 64-bit integer, a double, a
// UTF-8 text or bytes. Every value of every statement is bound as one of these.
#include "platform/foundation/values/Text.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace storage {

using Blob = std::vector<std::uint8_t>;
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

// A text, or NULL when it holds nothing.
inline SqlValue textValue(const foundation::Text& text)
{
    return text.hasValue() ? SqlValue(text.str()) : SqlValue();
}

} // namespace storage
