/*
 * Converts bytes to and from Base64 text. Encoding takes up to three bytes at a time as one 24-bit
 * number and writes four characters for it. Decoding looks characters up in a table computed at
 * compile time, and base64Decode() picks between a strict reader that can fail and a lenient one
 * that cannot.
 */
#include "platform/foundation/values/Bytes.h"

#include <algorithm>
#include <array>

namespace foundation {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Entries outside the alphabet are -1, and that includes the equals sign, so both decoders test
// for it before the lookup.
constexpr std::array<std::int8_t, 256> makeDecodeTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = makeDecodeTable();

bool isBase64Space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Collects six bits per symbol and emits a byte whenever eight are there. TWFu has 4, 2 and 0 bits
// left after its three bytes and gives Man. Bits left over at the end are dropped.
std::optional<Bytes> decodeStrict(std::string_view text)
{
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    int padding = 0;
    std::size_t symbols = 0;
    for (char c : text) {
        if (isBase64Space(c))
            continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        // char may be signed, so the cast keeps bytes above 127 from becoming a negative index.
        int value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0 || padding > 0)
            return std::nullopt;
        ++symbols;
        // Bits shifted out of the top were already emitted, since fewer than eight unread bits are
        // ever carried over.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xff));
        }
    }
    // Padding counts as symbols: TQ== has four and passes, TQ= has three and fails.
    if (symbols % 4 != 0 || padding > 2)
        return std::nullopt;
    return out;
}

Bytes decodeLenient(std::string_view text)
{
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int pending = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0)
            continue;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++pending == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            pending = 0;
        }
    }
    // Three symbols hold 18 bits, so the lowest two are dropped; two symbols hold 12, so the
    // lowest four are.
    if (pending == 3) {
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    } else if (pending == 2) {
        out.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (pending == 1) {
        out.push_back(static_cast<std::uint8_t>(group << 2));
    }
    return out;
}

} // namespace

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string base64Encode(std::span<const std::uint8_t> bytes, std::size_t lineLength)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4 + (lineLength > 0 ? bytes.size() / lineLength + 1 : 0));
    std::size_t lineCharacters = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (count > 1)
            n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (count > 2)
            n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += count > 1 ? kAlphabet[(n >> 6) & 63] : '=';
        out += count > 2 ? kAlphabet[n & 63] : '=';
        lineCharacters += 4;
        // Checked after whole groups only, so a line length of 5 breaks after 8 characters.
        if (lineLength > 0 && lineCharacters >= lineLength) {
            out += '\n';
            lineCharacters = 0;
        }
    }
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text, Base64Decoding decoding)
{
    return decoding == Base64Decoding::Lenient ? decodeLenient(text) : decodeStrict(text);
}

} // namespace foundation
