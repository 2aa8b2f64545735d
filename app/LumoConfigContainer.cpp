/*
 * Seals and opens a password-protected container laid out as magic, version byte, random salt and
 * cipher box. The key is derived from the password and the salt, and the clear header is handed to
 * the cipher along with the box, so both directions must use the very same header bytes. The
 * overloads without a password unmask the build's one for the length of the call. A failed step
 * gives nothing.
 */
#include "app/LumoConfigContainer.h"

#include "app/LumoCipher.h"

#include <openssl/crypto.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#ifndef LUMO_CONFIG_PASSWORD
#error "LUMO_CONFIG_PASSWORD must be set by the build"
#endif

namespace {

constexpr std::string_view kMagic = "LUMOCFG";
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kSaltSize = 16;
// 7 magic bytes, 1 version byte and 16 salt bytes: 24 in all.
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + kSaltSize;

// The build's password, masked byte by byte at compile time so the binary does not hold it in
// plain form.
constexpr std::uint8_t maskByte(std::size_t index) { return static_cast<std::uint8_t>(0xA7 ^ (index * 0x3D + 0x11)); }

// N leaves out the literal's closing zero; XOR with the same mask byte in BuildPassword restores
// each character.
template <std::size_t N> struct MaskedPassword {
    std::array<std::uint8_t, N> bytes{};
    constexpr explicit MaskedPassword(const char (&text)[N + 1])
    {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = static_cast<std::uint8_t>(text[i]) ^ maskByte(i);
    }
};

constexpr MaskedPassword<sizeof(LUMO_CONFIG_PASSWORD) - 1> kMaskedPassword(LUMO_CONFIG_PASSWORD);

// The unmasked password, wiped when it goes.
class BuildPassword {
public:
    BuildPassword()
    {
        // Sized once before filling, so that no reallocation leaves an unwiped copy behind.
        text_.resize(kMaskedPassword.bytes.size());
        for (std::size_t i = 0; i < text_.size(); ++i)
            text_[i] = static_cast<char>(kMaskedPassword.bytes[i] ^ maskByte(i));
    }
    ~BuildPassword() { OPENSSL_cleanse(text_.data(), text_.size()); }
    BuildPassword(const BuildPassword&) = delete;
    BuildPassword& operator=(const BuildPassword&) = delete;
    std::string_view text() const { return text_; }

private:
    std::string text_;
};

} // namespace

std::optional<foundation::Bytes> LumoConfigContainer::open(const foundation::Bytes& file)
{
    // Must outlive the call below, which gets only a view of its text.
    BuildPassword password;
    return open(file, password.text());
}

std::optional<foundation::Bytes> LumoConfigContainer::seal(const foundation::Bytes& plain)
{
    BuildPassword password;
    return seal(plain, password.text());
}

std::optional<foundation::Bytes> LumoConfigContainer::open(const foundation::Bytes& file, std::string_view password)
{
    // Keeps the slices below in range and leaves at least the cipher's overhead for the box.
    if (file.size() < kHeaderSize + LumoCipher::kOverhead)
        return std::nullopt;
    const std::span<const std::uint8_t> bytes(file);
    const auto magic = bytes.first(kMagic.size());
    if (!std::equal(magic.begin(), magic.end(), kMagic.begin()) || bytes[kMagic.size()] != kVersion)
        return std::nullopt;
    const auto header = bytes.first(kHeaderSize);
    const auto salt = header.last(kSaltSize);
    auto key = LumoCipher::deriveKey(password, salt, kIterations);
    if (!key)
        return std::nullopt;
    return LumoCipher::open(*key, bytes.subspan(kHeaderSize), header);
}

std::optional<foundation::Bytes> LumoConfigContainer::seal(const foundation::Bytes& plain, std::string_view password)
{
    auto salt = LumoCipher::randomBytes(kSaltSize);
    if (!salt)
        return std::nullopt;
    foundation::Bytes file(kMagic.begin(), kMagic.end());
    file.push_back(kVersion);
    file.insert(file.end(), salt->begin(), salt->end());
    auto key = LumoCipher::deriveKey(password, *salt, kIterations);
    if (!key)
        return std::nullopt;
    // At this point file holds just the 24 header bytes, the same ones open() passes; the box may
    // be appended only afterwards.
    auto box = LumoCipher::seal(*key, plain, file);
    if (!box)
        return std::nullopt;
    file.insert(file.end(), box->begin(), box->end());
    return file;
}
