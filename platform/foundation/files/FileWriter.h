#pragma once

// Writes whole files so that a reader sees the old file or the new one, never a part of either.
// The bytes go to a new temporary file beside the target, created with the requested mode (less
// the process's umask), which then takes the target's name in one step:
// - Replace: renamed over the target, whatever was there.
// - KeepFirst: linked to the target's name, which fails when something is already there; what
//   got there first stays as it is and the write reports Kept. Of writers racing for one name,
//   in this process or in others, exactly one reports Written.
// With sync on, the file's data reaches the disk before the file takes the name, and the folder
// is synced after, so a finished write survives a power cut.
// On failure the target is as it was and the temporary file is gone. Missing folders above the
// target are created. Safe from any thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <system_error>

namespace foundation {

class FileWriter {
public:
    enum class Existing { Replace, KeepFirst };
    enum class Outcome { Written, Kept, Failed };

    struct Options {
        // Permission bits of the new file, as for open(2).
        unsigned mode = 0666;
        bool sync = true;
        Existing existing = Existing::Replace;
        // Called with the temporary file once it is complete, just before it takes the target's
        // name: lets tests interrupt a write at its most delicate point.
        std::function<void(const std::filesystem::path& temporary)> beforeCommit;
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        // Why it failed; empty otherwise.
        std::error_code error;

        bool written() const { return outcome == Outcome::Written; }
    };

    static Result write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, const Options& options);
    static Result write(const std::filesystem::path& path, std::string_view bytes, const Options& options);
    // Removes the file (a missing one counts as removed); with sync on, the folder is synced after
    // so the removal survives a power cut. False when the file could not be removed.
    static bool remove(const std::filesystem::path& path, bool sync = true);
};

} // namespace foundation
