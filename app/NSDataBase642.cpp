/*
 * Converts between bytes and Base64 text and compares the ends of byte sequences. Decoding and
 * encoding both work through a 24-bit group that holds four characters of six bits or three bytes
 * of eight. sixBits is the inverse of kAlphabet, so the two must change together. No state is kept
 * between calls.
 */
#include "app/NSDataBase642.h"

#include <algorithm>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sixBits(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

foundation::Bytes NSDataBase642::dataWithBase64EncodedString(std::string_view text)
{
    foundation::Bytes bytes;
    // A single non-ASCII byte empties the whole result, while an ASCII character outside the
    // alphabet is merely skipped further down, so line breaks in the text do no harm.
    if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return bytes;
    std::uint32_t group = 0;
    int pending = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int value = sixBits(static_cast<unsigned char>(c));
        if (value < 0)
            continue;
        // Four characters fill 24 bits: "TWFu" gives 19, 22, 5, 46, which is 0x4D616E, the bytes
        // of "Man". The reset after each fourth character keeps the group from overflowing.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++pending == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            pending = 0;
        }
    }
    // Leftover characters carry spare low bits that are shifted out: three hold 18 bits for two
    // bytes, two hold 12 bits for one.
    if (pending == 3) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    } else if (pending == 2) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (pending == 1) {
        bytes.push_back(static_cast<std::uint8_t>(group << 2));
    }
    return bytes;
}

std::string NSDataBase642::base64EncodingWithLineLength(std::span<const std::uint8_t> data, std::size_t lineLength)
{
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4 + (lineLength ? data.size() / lineLength + 1 : 0));
    std::size_t lineCharacters = 0;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, data.size() - i);
        // Missing bytes of the last group stay zero and their characters become '='. "Ma" gives
        // 0x4D6100 and so "TWE=".
        std::uint32_t group = static_cast<std::uint32_t>(data[i]) << 16;
        if (count > 1)
            group |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        if (count > 2)
            group |= data[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += count > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += count > 2 ? kAlphabet[group & 63] : '=';
        lineCharacters += 4;
        // Checked after whole groups only, so a line length of 10 breaks after 12 characters. A
        // last group that fills its line also gets a newline.
        if (lineLength > 0 && lineCharacters >= lineLength) {
            text += '\n';
            lineCharacters = 0;
        }
    }
    return text;
}

bool NSDataBase642::hasPrefix(std::span<const std::uint8_t> data, std::span<const std::uint8_t> prefix)
{
    // An empty prefix answers false. The size test must come before first(), which requires that
    // many bytes.
    return !prefix.empty() && prefix.size() <= data.size() && std::ranges::equal(data.first(prefix.size()), prefix);
}

bool NSDataBase642::hasSuffix(std::span<const std::uint8_t> data, std::span<const std::uint8_t> suffix)
{
    return !suffix.empty() && suffix.size() <= data.size() && std::ranges::equal(data.last(suffix.size()), suffix);
}
