#pragma once

// Keeps the session's tokens unreadable at rest. Each token is sealed (AES-256-GCM, the field's
// name as associated data) under a random key made once per install and kept in an owner-only
// file beside the settings store. Without that key file (a copied settings file, a new
// install) sealed tokens open to nothing, which reads as signed out.
#include "platform/foundation/values/Bytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class LumoSessionVault {
public:
    static constexpr const char* kKeyFileName = "LumoSessionKey";

    // Nothing when no key can be read or made; the caller then stores nothing.
    static std::optional<foundation::Bytes> seal(std::string_view plain, std::string_view label);
    // Nothing for a box of another key, label or install.
    static std::optional<std::string> open(const foundation::Bytes& sealed, std::string_view label);

    static std::filesystem::path keyPath();
};
