/*
 * Seals and opens configuration files through two helpers that mirror each other and share one
 * header layout. The public methods differ in the master key they pass: the cached one of the
 * build, or one derived from the given password on each call. A missing key, failed random bytes
 * or a failed cipher step travels up as an empty optional.
 */
#include "app/local/LumoConfigContainer.h"

#include "app/helpers/LumoCipher.h"
#include "app/helpers/LumoMaskedText.h"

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
// A fixed salt lets one master key serve all files. Changing it, or the iteration count, makes
// existing files unreadable.
constexpr std::string_view kMasterSalt = "LumoConfigContainer/1";
// openWithKey accepts exactly this value, so raising it shuts out files sealed before.
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kSaltSize = 16;
// 7 bytes of magic, 1 of version and 16 of salt make 24; the box starts at offset 24.
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + kSaltSize;

// The build's password, masked so the binary does not hold it in plain form.
constexpr LumoMaskedText<sizeof(LUMO_CONFIG_PASSWORD) - 1> kMaskedPassword(LUMO_CONFIG_PASSWORD);

std::optional<LumoCipher::Key> masterKey(std::string_view password)
{
    const auto* salt = reinterpret_cast<const std::uint8_t*>(kMasterSalt.data());
    return LumoCipher::deriveKey(password, std::span(salt, kMasterSalt.size()), LumoConfigContainer::kIterations);
}

// The build password's master key, derived on first use.
const std::optional<LumoCipher::Key>& buildMasterKey()
{
    // The static is initialised once, even when several threads arrive together. A failed
    // derivation is kept as well, so later calls do not retry it.
    static const std::optional<LumoCipher::Key> key = [] {
        const auto password = kMaskedPassword.unmask();
        return masterKey(password.text());
    }();
    return key;
}

std::optional<foundation::Bytes> openWithKey(const foundation::Bytes& file, const std::optional<LumoCipher::Key>& master)
{
    // This length check makes the fixed-size slices below valid. It also requires room for the
    // cipher's overhead, which even empty contents have.
    if (file.size() < kHeaderSize + LumoCipher::kOverhead)
        return std::nullopt;
    const std::span<const std::uint8_t> bytes(file);
    const auto magic = bytes.first(kMagic.size());
    if (!std::equal(magic.begin(), magic.end(), kMagic.begin()) || bytes[kMagic.size()] != kVersion)
        return std::nullopt;
    const auto header = bytes.first(kHeaderSize);
    // The salt is the last 16 bytes of the header. Without a master key there is no subkey, and
    // opening ends here.
    auto key = master ? LumoCipher::deriveSubkey(*master, header.last(kSaltSize)) : std::nullopt;
    if (!key)
        return std::nullopt;
    // The header goes in as additional authenticated data and must match, byte for byte, what
    // sealWithKey passed.
    return LumoCipher::open(*key, bytes.subspan(kHeaderSize), header);
}

std::optional<foundation::Bytes> sealWithKey(const foundation::Bytes& plain, const std::optional<LumoCipher::Key>& master)
{
    // A new salt for each call gives each file its own key, even for equal contents.
    auto salt = LumoCipher::randomBytes(kSaltSize);
    if (!salt || !master)
        return std::nullopt;
    foundation::Bytes file(kMagic.begin(), kMagic.end());
    file.push_back(kVersion);
    file.insert(file.end(), salt->begin(), salt->end());
    auto key = LumoCipher::deriveSubkey(*master, *salt);
    if (!key)
        return std::nullopt;
    // At this point the buffer holds just the header, which is what gets authenticated. The box
    // may be appended only afterwards, or opening would compare against different data.
    auto box = LumoCipher::seal(*key, plain, file);
    if (!box)
        return std::nullopt;
    file.insert(file.end(), box->begin(), box->end());
    return file;
}

} // namespace

std::optional<foundation::Bytes> LumoConfigContainer::open(const foundation::Bytes& file)
{
    return openWithKey(file, buildMasterKey());
}

std::optional<foundation::Bytes> LumoConfigContainer::seal(const foundation::Bytes& plain)
{
    return sealWithKey(plain, buildMasterKey());
}

std::optional<foundation::Bytes> LumoConfigContainer::open(const foundation::Bytes& file, std::string_view password)
{
    return openWithKey(file, masterKey(password));
}

std::optional<foundation::Bytes> LumoConfigContainer::seal(const foundation::Bytes& plain, std::string_view password)
{
    return sealWithKey(plain, masterKey(password));
}
