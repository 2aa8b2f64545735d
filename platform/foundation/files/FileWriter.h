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
        // Permission bits of the new file, as for open(2): owner-only unless a caller asks for
        // more, since what the app writes under its home is its user's data.
        unsigned mode = 0600;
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
    // Removes the temporary files that writers in the folder (not below it) left when their
    // process ended mid-write, as a killed one does. Those of processes still running, this one
    // included, stay. How many went.
    static int removeLeftovers(const std::filesystem::path& folder);

    // Test hook: asked once per file this class writes (and per piece of a streamed file), with
    // the target, after the temporary file is made and before bytes go in. An error it gives
    // fails that write as the disk would (ENOSPC for a full disk, EACCES for an unwritable
    // home), whatever the process may do; the hook may also stop the writer there. Empty
    // removes the hook.
    using WriteHook = std::function<std::error_code(const std::filesystem::path& target)>;
    static void setWriteHookForTesting(WriteHook hook);
    // The error the hook gives for the target; none without a hook.
    static std::error_code writeFault(const std::filesystem::path& target);
};

} // namespace foundation
