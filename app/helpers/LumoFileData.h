#pragma once

// Whole-file reads and durable whole-file writes of the app's own files, on foundation's
// FileReader and FileWriter. A write goes to a temporary file beside the target, is flushed and
// synced, then renamed over it (mode 0644 less the umask), so readers see the old or the new
// file, never a part of one.
#include "platform/foundation/values/Bytes.h"

#include <cstdint>
#include <filesystem>
#include <optional>

class LumoFileData {
public:
    // The contents of a regular file of at most maxSize bytes; nothing otherwise.
    static std::optional<foundation::Bytes> read(const std::filesystem::path& path, std::uintmax_t maxSize = 64u << 20);
    // Creates missing parent folders; the file is owner-only. False when any step fails (the
    // target is then unchanged).
    static bool writeAtomically(const std::filesystem::path& path, const foundation::Bytes& bytes);
};
