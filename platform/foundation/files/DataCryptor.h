#pragma once

// The password-based data container of downloaded files. A container is
//
//     version (1 byte, 2) | options (1 byte, 0x01: keys from a password) |
//     encryption salt (8) | HMAC salt (8) | IV (16) | ciphertext | HMAC (32)
//
// where the ciphertext is AES-256-CBC with PKCS#7 padding (at least one block), the HMAC is
// HMAC-SHA256 over everything before it, and both 32-byte keys come from the password and their
// salt by PBKDF2-HMAC-SHA1 with 10000 iterations. The smallest container is 82 bytes.
//
// Files are streamed in bounded pieces, never read whole, and written through a temporary file
// beside the target that takes the target's name only at the end. A decrypted file takes its
// name only after the HMAC matched: a changed, cut or foreign container leaves no plain file,
// and neither does one shorter than 82 bytes, of another version or without the password
// option. Safe from any thread.
#include "platform/foundation/values/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace foundation {

class DataCryptor {
public:
    static constexpr std::uint8_t kVersion = 2;
    static constexpr std::uint8_t kOptionPassword = 0x01;
    static constexpr std::size_t kSaltSize = 8;
    static constexpr std::size_t kIvSize = 16;
    static constexpr std::size_t kBlockSize = 16;
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kHmacSize = 32;
    static constexpr std::size_t kHeaderSize = 2 + kSaltSize + kSaltSize + kIvSize;
    static constexpr std::size_t kMinimumSize = kHeaderSize + kBlockSize + kHmacSize;
    static constexpr int kIterations = 10000;

    // The random part of a container's header.
    struct Header {
        std::array<std::uint8_t, kSaltSize> encryptionSalt{};
        std::array<std::uint8_t, kSaltSize> hmacSalt{};
        std::array<std::uint8_t, kIvSize> iv{};
    };

    // Salts and IV from the system's secure random source, each drawn separately; nothing when
    // the source fails.
    static std::optional<Header> randomHeader();

    // Encrypts the file into a container at the target path with a fresh header, or the given
    // one. False, and the target as it was, on any failure.
    static bool encryptFile(
        const std::filesystem::path& plain, const std::filesystem::path& container, std::string_view password);
    static bool encryptFile(const std::filesystem::path& plain, const std::filesystem::path& container,
        std::string_view password, const Header& header);
    // Decrypts a container into the target path. False, and the target as it was, on any failure.
    static bool decryptFile(
        const std::filesystem::path& container, const std::filesystem::path& plain, std::string_view password);

    // The same in memory.
    static std::optional<Bytes> encrypt(std::span<const std::uint8_t> plain, std::string_view password);
    static std::optional<Bytes> encrypt(
        std::span<const std::uint8_t> plain, std::string_view password, const Header& header);
    static std::optional<Bytes> decrypt(std::span<const std::uint8_t> container, std::string_view password);
};

} // namespace foundation
