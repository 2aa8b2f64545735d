/*
 * Puts bytes into a temporary file, gives it the target's name with rename() or link(), and clears
 * up temporaries that ended processes left. write() keeps a fixed order: folders, temporary file,
 * hook, bytes and sync, close, beforeCommit, commit, unlinking what is left of the temporary,
 * folder sync. The process id inside a temporary's name is what lets removeLeftovers() tell an
 * abandoned file from one still being written. One hook slot is shared by all writes in the
 * process.
 */
#include "platform/foundation/files/FileWriter.h"

#include "platform/foundation/files/internal/PendingFile.h"
#include "platform/foundation/process/Slot.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

namespace foundation {
namespace fs = std::filesystem;
namespace {

constinit Slot<std::error_code(const fs::path&)> fileWriterHook;

std::error_code lastError() { return {errno, std::system_category()}; }

FileWriter::Result failed(std::error_code error) { return {FileWriter::Outcome::Failed, error}; }

// Makes a changed name durable, since syncing a file need not cover its entry in the folder.
// Errors are dropped because the rename, link or removal has already happened. An empty folder is
// what parent_path() gives for a bare file name, so it stands for the current one.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Gives the finished temporary file the target's name.
FileWriter::Result commit(const fs::path& temporary, const fs::path& target, FileWriter::Existing existing)
{
    if (existing == FileWriter::Existing::Replace) {
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            return failed(lastError());
        return {FileWriter::Outcome::Written, {}};
    }
    // link() never replaces: of several writers exactly one succeeds.
    if (::link(temporary.c_str(), target.c_str()) != 0) {
        if (errno == EEXIST)
            return {FileWriter::Outcome::Kept, {}};
        return failed(lastError());
    }
    return {FileWriter::Outcome::Written, {}};
}

// The process that made a temporary file of ours (".{name}.{pid}.{count}.tmp"); 0 for any
// other name.
pid_t leftoverWriterPid(std::string_view name)
{
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= suffix.size() + 1 || name.front() != '.' || !name.ends_with(suffix))
        return 0;
    name.remove_suffix(suffix.size());
    // Taken apart from the right, since the target's own name may hold dots: ".a.txt.123.4.tmp"
    // loses ".tmp", then gives count "4" and pid "123".
    const auto countDot = name.rfind('.');
    if (countDot == std::string_view::npos || countDot == 0)
        return 0;
    // A dot at 0 is the leading one, so ".123.4.tmp" has no target name before the pid and is not
    // taken for ours.
    const auto pidDot = name.rfind('.', countDot - 1);
    if (pidDot == std::string_view::npos || pidDot == 0)
        return 0;
    const auto count = name.substr(countDot + 1);
    const auto pid = name.substr(pidDot + 1, countDot - pidDot - 1);
    const auto isNumber = [](std::string_view digits) {
        return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    long value = 0;
    if (!isNumber(count) || !isNumber(pid)
        || std::from_chars(pid.data(), pid.data() + pid.size(), value).ec != std::errc() || value <= 0)
        return 0;
    return static_cast<pid_t>(value);
}

// Signal 0 only tests that the process exists; EPERM means it does but may not be signalled. A pid
// since taken by another process also counts as running, so its leftover stays for a later call.
bool writerStillRunning(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

} // namespace

FileWriter::Result FileWriter::write(const fs::path& path, std::span<const std::uint8_t> bytes, const Options& options)
{
    // A path such as "folder/" names no file that the temporary could become.
    if (path.empty() || !path.has_filename())
        return failed(std::make_error_code(std::errc::invalid_argument));
    const fs::path folder = path.parent_path();
    std::error_code ignored;
    if (!folder.empty())
        fs::create_directories(folder, ignored); // a failure shows when the file is created

    fs::path temporary;
    const int fd = detail::createTemporary(path, options.mode, temporary);
    if (fd < 0)
        return failed(lastError());
    std::error_code error = writeFault(path);
    bool ok = !error;
    if (ok) {
        ok = detail::writeAll(fd, bytes) && (!options.sync || ::fsync(fd) == 0);
        // Taken at once, before close() and unlink() can overwrite errno.
        error = ok ? std::error_code() : lastError();
    }
    // close() may be the first to report a failed write. An error that came earlier is kept, as it
    // is the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = lastError();
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return failed(error);
    }

    if (options.beforeCommit)
        options.beforeCommit(temporary);
    Result result = commit(temporary, path, options.existing);
    // After a rename the temporary name is gone; after a link (or a failure) it is still there.
    if (options.existing == Existing::KeepFirst || !result.written())
        ::unlink(temporary.c_str());
    if (result.written() && options.sync)
        syncFolder(folder);
    return result;
}

FileWriter::Result FileWriter::write(const fs::path& path, std::string_view bytes, const Options& options)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return write(path, std::span<const std::uint8_t>(data, bytes.size()), options);
}

void FileWriter::setWriteHookForTesting(WriteHook hook) { fileWriterHook.set(std::move(hook)); }

std::error_code FileWriter::writeFault(const fs::path& target) { return fileWriterHook(target); }

int FileWriter::removeLeftovers(const fs::path& folder)
{
    int removed = 0;
    std::error_code error;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const pid_t owner = leftoverWriterPid(it->path().filename().native());
        std::error_code kind;
        if (owner == 0 || writerStillRunning(owner) || !it->is_regular_file(kind))
            continue;
        // A file that someone else removed meanwhile makes unlink() fail and is not counted.
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool FileWriter::remove(const fs::path& path, bool sync)
{
    // fs::remove() answers false without an error for a missing file, so only ec tells a failure.
    std::error_code ec;
    fs::remove(path, ec);
    if (ec)
        return false;
    if (sync)
        syncFolder(path.parent_path());
    return true;
}

} // namespace foundation
