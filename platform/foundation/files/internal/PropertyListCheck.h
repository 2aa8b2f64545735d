#pragma once

// The checks a property list passes before libplist parses it. libplist trusts its input in
// ways that can end the process: it aborts on a text or key that holds a NUL character, and its
// binary parser and its freeing of a parsed tree (both forms) recurse once per level, so a file
// nested some tens of thousands of levels deep overflows the stack. libplist also makes a copy
// of a binary object for every reference to it, so a small file whose objects refer to each
// other twice over, level after level, grows beyond any memory. Such files are refused here by
// scans that never recurse and read each object once.
#include "platform/foundation/values/Bytes.h"

#include <cstddef>
#include <cstdint>

namespace foundation {

class PropertyListCheck {
public:
    // True when libplist may parse the bytes: no text holds NUL and no path from the root passes
    // through more than `maxLevels` values (the binary form's object graph, which must be free
    // of cycles, or the XML form's nesting of elements, whose end tags must match). The binary
    // form must also make no more than `maxValues` values, nor more values than it has bytes
    // (the XML form takes several bytes for each value).
    static bool admits(const Bytes& bytes, std::size_t maxLevels, std::uint64_t maxValues);
};

} // namespace foundation
