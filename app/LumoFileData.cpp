/*
 * Reads whole files up to a size limit, and replaces files by writing a temporary one beside the
 * target, syncing it and renaming it over. Readers of the path thus see the old content or the
 * new, not a part of it. Failures come back as nothing or false.
 */
#include "app/LumoFileData.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, const foundation::Bytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes also fails, or the loop could spin without progress.
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

fs::path temporaryBeside(const fs::path& path)
{
    // Process id and counter keep names apart: a.cfg in process 42 first gives .a.cfg.42.0.tmp.
    // The same folder is used because rename cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    return path.parent_path()
        / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(counter++)
            + ".tmp");
}

} // namespace

std::optional<foundation::Bytes> LumoFileData::read(const fs::path& path, std::uintmax_t maxSize)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    foundation::Bytes bytes;
    std::uint8_t buffer[16384];
    bool ok = true;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // Checked before appending: with a limit of 16384, a file of that size passes and one byte
        // more fails.
        if (count < 0 || bytes.size() + static_cast<std::size_t>(count) > maxSize) {
            ok = false; // also a folder: reading it fails
            break;
        }
        if (count == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return bytes;
}

bool LumoFileData::writeAtomically(const fs::path& path, const foundation::Bytes& bytes)
{
    std::error_code error;
    // The error is not examined, as a missing folder makes the open below fail.
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    const fs::path temporary = temporaryBeside(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
