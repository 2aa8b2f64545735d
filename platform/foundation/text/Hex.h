#pragma once
// Bytes written as lowercase hexadecimal digits, two a byte: digests, secrets and keys in text.

#include <span>
#include <string>

namespace foundation {

inline std::string hexString(std::span<const unsigned char> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

} // namespace foundation
