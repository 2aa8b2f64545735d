#pragma once

// Base64 with the standard alphabet of RFC 4648 and "=" padding, in the client's own forms over
// foundation's codec: decoding is lenient (it skips every byte outside the alphabet and stops at
// the first "="); encoding can break lines. Also prefix and suffix tests of byte buffers.
#include "platform/foundation/values/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class NSDataBase642 {
public:
    // Bytes of the text; a text that is not pure ASCII gives none.
    static foundation::Bytes dataWithBase64EncodedString(std::string_view text);
    static std::string base64Encoding(std::span<const std::uint8_t> data)
    {
        return base64EncodingWithLineLength(data, 0);
    }
    // With a line length above 0, a line feed follows a group of four characters as soon as the
    // line holds at least that many characters.
    static std::string base64EncodingWithLineLength(std::span<const std::uint8_t> data, std::size_t lineLength);
    // NO for an empty pattern or one longer than the data.
    static bool hasPrefix(std::span<const std::uint8_t> data, std::span<const std::uint8_t> prefix);
    static bool hasSuffix(std::span<const std::uint8_t> data, std::span<const std::uint8_t> suffix);
};
