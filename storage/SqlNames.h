#pragma once

// Table and column names that reach a statement text. Values never do (they are bound); names
// cannot be bound, so a name made at run time must pass isSafeName and is written quoted.
#include <string>
#include <string_view>

namespace storage {

// True for a non-empty name of ASCII letters, digits and "_" only.
bool isSafeName(std::string_view name);
// The name as a quoted SQL identifier ("name"). Only for names that passed isSafeName.
std::string quotedName(std::string_view name);

} // namespace storage
