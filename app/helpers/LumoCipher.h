#pragma once

// Authenticated encryption for what the client keeps secret on the device: AES-256-GCM with a
// fresh random nonce per message, and PBKDF2-HMAC-SHA256 to turn a password into a key
// (OpenSSL's libcrypto). A sealed box is nonce, ciphertext and tag; opening checks the tag, so
// a changed byte, a wrong key or other associated data gives nothing, never a partial plain
// text. Keys wipe their bytes when they go.
#include "platform/foundation/values/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class LumoCipher {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;
    // Bytes a sealed box adds to its plain text.
    static constexpr std::size_t kOverhead = kNonceSize + kTagSize;

    class Key {
    public:
        Key() = default;
        Key(const Key& other) = default;
        Key& operator=(const Key& other) = default;
        ~Key();
        std::array<std::uint8_t, kKeySize>& bytes() { return bytes_; }
        const std::array<std::uint8_t, kKeySize>& bytes() const { return bytes_; }

    private:
        std::array<std::uint8_t, kKeySize> bytes_{};
    };

    // Bytes from the system's random source; nothing when it fails.
    static std::optional<foundation::Bytes> randomBytes(std::size_t count);
    // A key from a password and a salt; nothing when the derivation fails.
    static std::optional<Key> deriveKey(std::string_view password, std::span<const std::uint8_t> salt, int iterations);
    // A key for one use of a key: HMAC-SHA256 of the context under the key.
    static std::optional<Key> deriveSubkey(const Key& key, std::span<const std::uint8_t> context);
    // Nonce, ciphertext and tag; nothing when encryption fails.
    static std::optional<foundation::Bytes> seal(
        const Key& key, std::span<const std::uint8_t> plain, std::span<const std::uint8_t> associatedData = {});
    // The plain text of a box sealed with the same key and associated data; nothing otherwise.
    static std::optional<foundation::Bytes> open(
        const Key& key, std::span<const std::uint8_t> box, std::span<const std::uint8_t> associatedData = {});
};
