/*
 * Opens a path once and does everything else through that descriptor: type, owner and permissions
 * first, then size, then the bytes. Because the checks and the reads share one descriptor, a path
 * that is swapped in between cannot change which file was checked. Early returns build their
 * Result through failed(), and ReadDescriptor closes the file on the way out.
 */
#include "platform/foundation/files/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace foundation {
namespace {

using Failure = FileReader::Failure;

FileReader::Result failed(Failure failure, int error = 0)
{
    FileReader::Result result;
    result.failure = failure;
    if (error != 0)
        result.error = std::error_code(error, std::system_category());
    return result;
}

// Closes the descriptor when the read ends, however it ends.
class ReadDescriptor {
public:
    explicit ReadDescriptor(int fd) : fd_(fd) {}
    ~ReadDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileReader::Result FileReader::read(const std::filesystem::path& path, std::uintmax_t limit, const Options& options)
{
    // Non-blocking, so a named pipe is not waited on; a regular file reads the same either way.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    if (!options.followLinks)
        flags |= O_NOFOLLOW;
    const ReadDescriptor fd(::open(path.c_str(), flags));
    if (fd.get() < 0) {
        const int error = errno;
        return failed(error == ENOENT || error == ENOTDIR ? Failure::Missing : Failure::Unreadable, error);
    }
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0)
        return failed(Failure::Unreadable, errno);
    if (!S_ISREG(info.st_mode))
        return failed(Failure::NotAFile);
    if (options.ownerOnly) {
        if (info.st_uid != ::geteuid())
            return failed(Failure::NotOwner);
        // Mode 0644 has 044 set for others, so it becomes 0600 before a byte is read; the owner's
        // own bits are kept.
        if ((info.st_mode & 077) != 0 && ::fchmod(fd.get(), info.st_mode & 0700) != 0)
            return failed(Failure::Unreadable, errno);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return failed(Failure::TooLarge);

    // Read straight into the result, one byte past the size seen, to notice a file that grew.
    const std::uintmax_t most = limit < SIZE_MAX ? limit + 1 : SIZE_MAX;
    Bytes bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        // With a limit of 10 and a size seen of 3, a growing file is read into 4, then 8, then 11
        // bytes. used is at most the limit here, so the capped size still adds room.
        if (used == bytes.size())
            bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(used * 2, most)));
        const ssize_t count = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return failed(Failure::Unreadable, errno);
        // The buffer had room left, so zero means the end of the file and not an empty request.
        if (count == 0)
            break;
        used += static_cast<std::size_t>(count);
        if (used > limit)
            return failed(Failure::TooLarge);
    }
    bytes.resize(used);
    Result result;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace foundation
