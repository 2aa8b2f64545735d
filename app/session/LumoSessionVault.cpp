/*
 * Seals and opens texts under a single install key, with the label bound in as associated data, so
 * a box opens only under the label it was sealed with. The key is asked for anew on each call, and
 * no copy is kept here between calls. Sealing may make the key; opening never does.
 */
#include "app/session/LumoSessionVault.h"

#include "app/helpers/LumoCipher.h"
#include "app/session/LumoInstallKey.h"

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLabelPrefix = "LoginResultInfo.";

foundation::Bytes associatedData(std::string_view label)
{
    std::string text(kLabelPrefix);
    text.append(label);
    return foundation::bytesOf(text);
}

std::optional<LumoCipher::Key> installKey(bool create)
{
    return LumoInstallKey::key(LumoSessionVault::kKeyFileName, create);
}

} // namespace

fs::path LumoSessionVault::keyPath() { return LumoInstallKey::pathFor(kKeyFileName); }

std::optional<foundation::Bytes> LumoSessionVault::seal(std::string_view plain, std::string_view label)
{
    auto key = installKey(true);
    if (!key)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(plain.data());
    return LumoCipher::seal(*key, std::span<const std::uint8_t>(bytes, plain.size()), associatedData(label));
}

std::optional<std::string> LumoSessionVault::open(const foundation::Bytes& sealed, std::string_view label)
{
    // A key made now could not open a box sealed earlier, so only an existing one is asked for.
    auto key = installKey(false);
    if (!key)
        return std::nullopt;
    auto plain = LumoCipher::open(*key, sealed, associatedData(label));
    if (!plain)
        return std::nullopt;
    return std::string(plain->begin(), plain->end());
}
