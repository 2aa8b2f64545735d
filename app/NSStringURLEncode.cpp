/*
 * Percent-encodes text byte by byte and decodes it again. URLEncode is percentEncoded with a fixed
 * set of kept punctuation, and URLDecode is percentDecoded with the input itself as the fall-back.
 * Decoding is all or nothing: one bad escape or a result that isn't UTF-8 rejects the whole text.
 */
#include "app/NSStringURLEncode.h"

#include "platform/foundation/Strings.h"

#include <cctype>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string NSStringURLEncode::percentEncoded(std::string_view text, std::string_view keep)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The range test comes first, so each byte of a multi-byte character is escaped on its
        // own: "é" becomes "%C3%A9". A space becomes "%20".
        const bool plain = byte < 0x80 && (std::isalnum(byte) || keep.find(c) != std::string_view::npos);
        if (plain) {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 15];
    }
    return encoded;
}

std::string NSStringURLEncode::URLEncode(std::string_view text) { return percentEncoded(text, "-._~"); }

std::optional<std::string> NSStringURLEncode::percentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must exist before they are read: "%41" passes, "%4" fails.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked at the end, because one character may be spread over several escapes.
    if (!foundation::isValidUtf8(decoded))
        return std::nullopt;
    return decoded;
}

std::string NSStringURLEncode::URLDecode(std::string_view text)
{
    auto decoded = percentDecoded(text);
    // Text that can't be decoded, such as "100%", comes back unchanged.
    return decoded ? std::move(*decoded) : std::string(text);
}
