#pragma once

// The excluded-from-backup flag of files and folders, kept as the user extended attribute
// "user.backup.excluded". Where the file system keeps no user attributes, setting the flag does
// nothing and counts as done. Safe from any thread.
#include <filesystem>
#include <string_view>

namespace foundation {

class BackupExclusion {
public:
    static constexpr std::string_view kAttributeName = "user.backup.excluded";

    // Marks the file or folder (a link itself is never marked); false when there is nothing at
    // the path or the mark cannot be set where marks are kept.
    static bool exclude(const std::filesystem::path& path);
    // True when the mark is set.
    static bool isExcluded(const std::filesystem::path& path);
};

} // namespace foundation
