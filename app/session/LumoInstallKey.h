#pragma once

// Random keys made once per install and kept in owner-only files beside the settings store (the
// session's sealing key, the key of downloaded courses). A key file that is not a plain file of
// this user holding exactly one key is not used; a damaged one is replaced when a key is made.
#include "app/helpers/LumoCipher.h"

#include <filesystem>
#include <optional>
#include <string_view>

class LumoInstallKey {
public:
    // The folder of the settings store joined with the file name.
    static std::filesystem::path pathFor(std::string_view fileName);
    // The key of the file; made first when there is none and `create` is set. Nothing when no
    // key can be read or made.
    static std::optional<LumoCipher::Key> key(std::string_view fileName, bool create);
};
