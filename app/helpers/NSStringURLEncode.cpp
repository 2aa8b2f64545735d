#include "app/helpers/NSStringURLEncode.h"

#include "platform/foundation/text/Strings.h"
#include "platform/net/Url.h"

#include <cctype>

namespace {

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Every "%" starts an escape of two hexadecimal digits.
bool hasOnlyWholeEscapes(std::string_view text)
{
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 3))
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
            return false;
    return true;
}

} // namespace

std::string NSStringURLEncode::percentEncoded(std::string_view text, std::string_view keep)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && (std::isalnum(byte) || keep.find(c) != std::string_view::npos)) {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 15];
    }
    return encoded;
}

std::string NSStringURLEncode::URLEncode(std::string_view text) { return net::percentEncode(text); }

std::optional<std::string> NSStringURLEncode::percentDecoded(std::string_view text)
{
    if (!hasOnlyWholeEscapes(text))
        return std::nullopt;
    std::string decoded = net::percentDecode(text);
    if (!foundation::isValidUtf8(decoded))
        return std::nullopt;
    return decoded;
}

std::string NSStringURLEncode::URLDecode(std::string_view text)
{
    auto decoded = percentDecoded(text);
    return decoded ? std::move(*decoded) : std::string(text);
}
