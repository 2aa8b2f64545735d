#pragma once

// MD5 digests (RFC 1321) of a text's UTF-8 bytes as 32 hexadecimal digits, for the download
// records and the signed game pages. A checksum, not a protection of anything.
#include <string>
#include <string_view>

class NSStringMD5 {
public:
    // Upper case.
    static std::string md5(std::string_view text);
    static std::string md5Lower(std::string_view text);
    static std::string md5Upper(std::string_view text) { return md5(text); }
};
