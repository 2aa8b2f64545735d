#pragma once

// Raw bytes (file contents, archives, image encodings) and their Base64 text form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text);
std::string textOf(const Bytes& bytes);

// Base64 with the standard alphabet of RFC 4648 and "=" padding. With a line length above 0, a
// line feed follows a group of four characters as soon as the line holds at least that many
// characters, so a text whose last line is full ends with one.
std::string base64Encode(std::span<const std::uint8_t> bytes, std::size_t lineLength = 0);

enum class Base64Decoding {
    // White space is skipped. Any other character outside the alphabet, a character after the
    // padding, more than two "=" or a length that is not a multiple of four: not Base64.
    Strict,
    // Every byte outside the alphabet is skipped and decoding stops at the first "=". A last,
    // incomplete group of three characters gives two bytes, of two one byte, and a lone
    // character one byte (its six bits, then two zero bits). Any text gives bytes.
    Lenient,
};
std::optional<Bytes> base64Decode(std::string_view text, Base64Decoding decoding = Base64Decoding::Strict);

} // namespace foundation
