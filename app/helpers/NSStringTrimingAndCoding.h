#pragma once

// The clean-up of texts that come percent-encoded with "+" for spaces (exam data).
#include <optional>
#include <string>
#include <string_view>

class NSStringTrimingAndCoding {
public:
    // Every "+" a space, then white space and line breaks trimmed at both ends.
    static std::string trimAllTheSpaceAndPlus(std::string_view text);
    // Percent escapes decoded as UTF-8, then trimAllTheSpaceAndPlus; nothing when decoding fails.
    static std::optional<std::string> decodeString(std::string_view text);
    // Escapes the characters that may not stand in an address; its reserved characters stay.
    static std::string encodeString(std::string_view text);
};
