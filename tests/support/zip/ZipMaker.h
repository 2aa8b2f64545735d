#pragma once

// Writes zip archives for tests and benchmarks: entries with any name (unsafe ones included),
// deflated or stored, optionally marked as made on Unix with a file mode, so links can be made.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ZipEntry {
    std::string name;
    std::string data;
    // A Unix file mode (S_IFLNK | 0777 makes a link whose target is the data); 0 leaves the
    // entry without one.
    unsigned unixMode = 0;
    bool deflate = true;
};

// False when the archive could not be written.
bool makeZip(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries);

} // namespace testsupport
