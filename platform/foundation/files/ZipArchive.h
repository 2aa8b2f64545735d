#pragma once

// Unpacks a whole zip archive into a folder (minizip over zlib). Every entry name is checked
// before anything is written: an absolute name, a ".." segment ("/" and "\" both separate
// segments), an empty or NUL-holding name and a symbolic link refuse the whole archive, so
// nothing can land outside the folder. Files are written through temporary files and replace
// what is there; a damaged entry (bad data, CRC mismatch, encryption) fails the unpacking, and
// the entries written before it stay. Safe from any thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class ZipArchive {
public:
    // True when every entry was written.
    static bool unpack(const std::filesystem::path& archive, const std::filesystem::path& folder);

    // The entry's path relative to the folder, with "." and empty segments left out ("" for the
    // folder itself); nothing when the name may not be unpacked.
    static std::optional<std::filesystem::path> relativePathOfEntry(std::string_view name);
};

} // namespace foundation
