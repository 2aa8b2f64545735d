#pragma once

// Percent-encoding of texts as UTF-8. URLEncode escapes every character but letters, digits
// and "-._~", so a value can go into a query or a path segment ("&" is %26, a space %20).
// Decoding fails on a broken escape or on bytes that are not UTF-8. The "UsingEncoding" forms
// do the same in another character encoding, named as ICU knows it ("GBK", "ISO-8859-1").
#include <optional>
#include <string>
#include <string_view>

class NSStringURLEncode {
public:
    static std::string URLEncode(std::string_view text);
    // The text itself when it does not decode.
    static std::string URLDecode(std::string_view text);
    // The text's bytes in the encoding, escaped like URLEncode. Nothing when the encoding is
    // unknown (or not named) or cannot hold every character of the text.
    static std::optional<std::string> URLEncodeUsingEncoding(std::string_view text, std::string_view encoding);
    // Every escape decoded and the bytes read in the encoding. Nothing when an escape is broken,
    // the bytes are not valid in the encoding, or the encoding is unknown.
    static std::optional<std::string> URLDecodeUsingEncoding(std::string_view text, std::string_view encoding);
    // Nothing when the text does not decode.
    static std::optional<std::string> percentDecoded(std::string_view text);
    // Escapes what may not stand in an address, keeping its reserved characters.
    static std::string percentEncoded(std::string_view text, std::string_view keep);
};
