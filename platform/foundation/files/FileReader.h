#pragma once

// Reads whole files of bounded size. A file is read entirely or not at all: one larger than the
// limit (also one that grows past it while being read), a missing one, anything but a regular
// file and one that cannot be read all read as nothing, with the reason. Opening never blocks
// (a named pipe is refused, not waited on). Safe from any thread.
#include "platform/foundation/values/Bytes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace foundation {

class FileReader {
public:
    enum class Failure { None, Missing, NotAFile, TooLarge, NotOwner, Unreadable };

    struct Options {
        // Off, a symbolic link at the path is refused (Unreadable) instead of followed.
        bool followLinks = true;
        // For secrets: a file of another user is refused (NotOwner), and one that others may
        // read or write has those permissions taken away before it is read.
        bool ownerOnly = false;
    };

    struct Result {
        std::optional<Bytes> bytes;
        Failure failure = Failure::None;
        // The system's error behind Missing and Unreadable; empty otherwise.
        std::error_code error;

        explicit operator bool() const { return bytes.has_value(); }
    };

    static Result read(const std::filesystem::path& path, std::uintmax_t limit, const Options& options);
    static Result read(const std::filesystem::path& path, std::uintmax_t limit) { return read(path, limit, Options()); }
};

} // namespace foundation
