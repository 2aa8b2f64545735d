#pragma once

// Percent-encoding of texts as UTF-8. URLEncode escapes every character but letters, digits
// and "-._~", so a value can go into a query or a path segment ("&" is %26, a space %20).
// Decoding fails on a broken escape or on bytes that are not UTF-8.
#include <optional>
#include <string>
#include <string_view>

class NSStringURLEncode {
public:
    static std::string URLEncode(std::string_view text);
    // The text itself when it does not decode.
    static std::string URLDecode(std::string_view text);
    // Nothing when the text does not decode.
    static std::optional<std::string> percentDecoded(std::string_view text);
    // Escapes what may not stand in an address, keeping its reserved characters.
    static std::string percentEncoded(std::string_view text, std::string_view keep);
};
