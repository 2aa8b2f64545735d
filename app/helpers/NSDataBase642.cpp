/*
 * Adds the client's own input rules around foundation's codec and compares the ends of byte
 * buffers. Non-ASCII text is turned away before the lenient decoder could skip it.
 */
#include "app/helpers/NSDataBase642.h"

#include <algorithm>

foundation::Bytes NSDataBase642::dataWithBase64EncodedString(std::string_view text)
{
    // Without the cast, a signed char holding byte 0xE8 would be negative and pass as ASCII.
    if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return {};
    return foundation::base64Decode(text, foundation::Base64Decoding::Lenient).value_or(foundation::Bytes());
}

std::string NSDataBase642::base64EncodingWithLineLength(std::span<const std::uint8_t> data, std::size_t lineLength)
{
    return foundation::base64Encode(data, lineLength);
}

bool NSDataBase642::hasPrefix(std::span<const std::uint8_t> data, std::span<const std::uint8_t> prefix)
{
    // The size test must come before first(), whose count may not exceed the span's size.
    return !prefix.empty() && prefix.size() <= data.size() && std::ranges::equal(data.first(prefix.size()), prefix);
}

bool NSDataBase642::hasSuffix(std::span<const std::uint8_t> data, std::span<const std::uint8_t> suffix)
{
    return !suffix.empty() && suffix.size() <= data.size() && std::ranges::equal(data.last(suffix.size()), suffix);
}
