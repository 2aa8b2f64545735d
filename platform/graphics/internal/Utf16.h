#pragma once

// UTF-8 text indexed in UTF-16 code units: validation and the mapping between the two.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace graphics::internal {

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string sanitizedUtf8(std::string_view text);
// Length in UTF-16 units of valid UTF-8.
std::size_t utf16Length(std::string_view text);

// Offsets of valid UTF-8 text in both encodings.
class Utf16Map {
public:
    explicit Utf16Map(std::string_view text);

    std::size_t length16() const { return toByte_.size() - 1; }
    std::size_t length8() const { return toUnit_.size() - 1; }
    // The byte offset of a UTF-16 index (an index inside a surrogate pair gives its start).
    std::size_t byteOffset(std::size_t unit) const
    {
        return toByte_[unit < toByte_.size() ? unit : toByte_.size() - 1];
    }
    // The UTF-16 index of a byte offset (inside a sequence: the character's start).
    std::size_t unitOffset(std::size_t byte) const
    {
        return toUnit_[byte < toUnit_.size() ? byte : toUnit_.size() - 1];
    }
    // True when the unit starts a character (not the low half of a surrogate pair).
    bool isCharacterStart(std::size_t unit) const { return unit >= length16() || !lowHalf_[unit]; }

private:
    std::vector<std::uint32_t> toByte_;
    std::vector<std::uint32_t> toUnit_;
    std::vector<bool> lowHalf_;
};

// Byte offset of a UTF-16 index by scanning (for one-off conversions); an index inside a
// surrogate pair gives the pair's start; past the end gives the text's size.
std::size_t byteOffsetOfUnit(std::string_view text, std::size_t unit);
// UTF-16 index to the start of its character (moves off the low half of a surrogate pair).
std::size_t characterStart(std::string_view text, std::size_t unit);

} // namespace graphics::internal
