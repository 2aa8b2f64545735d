#pragma once

// A position in a sectioned list: a section and a row (an item, in collection views).
#include <compare>

namespace kit {

struct IndexPath {
    long section = 0;
    long row = 0;

    long item() const { return row; }
    static IndexPath forItem(long item, long section) { return {section, item}; }
    auto operator<=>(const IndexPath&) const = default;
};

} // namespace kit
