#pragma once

// A file written piece by piece under a hidden temporary name beside its target, readable by its
// owner only, that takes the target's name in one step on commit (replacing what was there) and
// is removed when it goes uncommitted. Lets large outputs be streamed with bounded memory while
// a reader still sees the old file or the whole new one.
#include <cstdint>
#include <filesystem>
#include <span>

namespace foundation::detail {

class PendingFile {
public:
    explicit PendingFile(const std::filesystem::path& target);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    bool ok() const { return fd_ >= 0; }
    bool write(std::span<const std::uint8_t> bytes);
    // Closes the file and gives it the target's name; false, and the file removed, on failure.
    bool commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// Writes all bytes, retrying interrupted and short writes; false with errno set otherwise.
bool writeAll(int fd, std::span<const std::uint8_t> bytes);

// Creates a new file beside the target, hidden and unique to this process and call, with the
// permission bits (less the umask); its descriptor, or -1 with errno set.
int createTemporary(const std::filesystem::path& target, unsigned mode, std::filesystem::path& temporary);

} // namespace foundation::detail
