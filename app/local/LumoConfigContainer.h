#pragma once

// The enciphered container of the shipped configuration files (".lumo"). A file is the header
// "LUMOCFG" with a version byte, a random salt and an AES-256-GCM box of the property list. The
// box's key is HMAC-SHA256 of the file's salt under a master key, which PBKDF2-HMAC-SHA256
// derives from the build's configuration password once per process (the slow step), so reading
// several files costs one derivation. The header is authenticated with the contents, so a file
// that was changed, cut short or made with another password opens to nothing, never to a part
// of its contents.
//
// The password is a build setting (LUMO_CONFIG_PASSWORD). The program keeps it only masked and
// unmasks it for the moment it derives a key; it never leaves this class.
#include "platform/foundation/values/Bytes.h"

#include <optional>
#include <string_view>

class LumoConfigContainer {
public:
    static constexpr int kIterations = 100000;

    // The plain contents of a file made with the build's password; nothing otherwise.
    static std::optional<foundation::Bytes> open(const foundation::Bytes& file);
    // A file of the plain contents under the build's password; nothing when encryption fails.
    static std::optional<foundation::Bytes> seal(const foundation::Bytes& plain);

    // The same with a given password.
    static std::optional<foundation::Bytes> open(const foundation::Bytes& file, std::string_view password);
    static std::optional<foundation::Bytes> seal(const foundation::Bytes& plain, std::string_view password);
};
