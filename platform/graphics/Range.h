#pragma once

// A range of a text in UTF-16 code units, as the phone's text system counts them.
#include <cstddef>
#include <cstdint>
#include <limits>

namespace graphics {

struct Range {
    // The location of a range that was not found (the largest signed 64-bit number).
    static constexpr std::size_t notFound = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());

    std::size_t location = 0;
    std::size_t length = 0;

    constexpr std::size_t end() const { return location + length; }
    constexpr bool isEmpty() const { return length == 0; }
    constexpr bool contains(std::size_t index) const { return index >= location && index < end(); }
    // True when the range lies inside a text of `textLength` units (overflow-safe).
    constexpr bool fitsIn(std::size_t textLength) const
    {
        return location <= textLength && length <= textLength - location;
    }
    // The common part; an empty range at the later start when there is none.
    constexpr Range intersection(Range other) const
    {
        std::size_t start = location > other.location ? location : other.location;
        std::size_t stop = end() < other.end() ? end() : other.end();
        return stop > start ? Range{start, stop - start} : Range{start, 0};
    }

    constexpr bool operator==(const Range&) const = default;
};

} // namespace graphics
