/*
 * Hashes the text in one OpenSSL call and prints the digest byte by byte. The printf format passed
 * to the shared helper decides the letter case.
 */
#include "app/helpers/NSStringMD5.h"

#include <openssl/evp.h>

#include <cstdio>

namespace {

std::string digest(std::string_view text, const char* format)
{
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty string instead of 32 digits.
    if (EVP_Digest(text.data(), text.size(), bytes, &length, EVP_md5(), nullptr) != 1)
        return {};
    std::string hex;
    // Two digits and the terminating null.
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, format, bytes[i]);
        hex += pair;
    }
    return hex;
}

} // namespace

std::string NSStringMD5::md5(std::string_view text) { return digest(text, "%02X"); }

std::string NSStringMD5::md5Lower(std::string_view text) { return digest(text, "%02x"); }
