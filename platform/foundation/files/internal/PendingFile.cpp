/*
 * Streams output into an exclusively created temporary file and renames it over the target on
 * commit. The object owns the descriptor and the temporary name until then, and its destructor
 * cleans up whatever is left. A failed write does not block a later commit, so callers must check
 * each write before committing.
 */
#include "platform/foundation/files/internal/PendingFile.h"

#include "platform/foundation/files/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace foundation::detail {

namespace {

// Names tried before giving up when earlier temporary names are taken (left by a crash).
constexpr int kTemporaryAttempts = 64;

} // namespace

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        // A zero count sets no errno, so one is supplied here; looping on could go on forever.
        if (count == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

int createTemporary(const std::filesystem::path& target, unsigned mode, std::filesystem::path& temporary)
{
    static std::atomic<unsigned> counter{0};
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the chain of operator+.
    std::string prefix = ".";
    prefix.append(target.filename().string()).append(".").append(std::to_string(::getpid())).append(".");
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        // For target "a/b.txt", process 812 and counter 3 this gives "a/.b.txt.812.3.tmp". The
        // shared atomic counter gives each attempt, from whichever thread, a new number.
        temporary = target.parent_path() / (prefix + std::to_string(counter++) + ".tmp");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
            static_cast<mode_t>(mode & 07777));
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

PendingFile::PendingFile(const std::filesystem::path& target) : target_(target)
{
    fd_ = createTemporary(target, 0600, temporary_);
    // The last name tried may belong to another file, so it is forgotten lest the destructor
    // unlink it.
    if (fd_ < 0)
        temporary_.clear();
}

PendingFile::~PendingFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool PendingFile::write(std::span<const std::uint8_t> bytes)
{
    if (fd_ < 0)
        return false;
    if (const auto fault = FileWriter::writeFault(target_)) {
        errno = fault.value();
        return false;
    }
    return writeAll(fd_, bytes);
}

bool PendingFile::commit()
{
    if (fd_ < 0)
        return false;
    const bool closed = ::close(fd_) == 0;
    // Cleared even when close fails, so the destructor does not close the descriptor number again.
    fd_ = -1;
    if (!closed || ::rename(temporary_.c_str(), target_.c_str()) != 0)
        return false;
    committed_ = true;
    return true;
}

} // namespace foundation::detail
