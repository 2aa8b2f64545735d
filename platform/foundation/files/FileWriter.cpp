#include "platform/foundation/files/FileWriter.h"

#include "platform/foundation/files/internal/PendingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace foundation {
namespace fs = std::filesystem;
namespace {

std::error_code lastError() { return {errno, std::system_category()}; }

FileWriter::Result failed(std::error_code error) { return {FileWriter::Outcome::Failed, error}; }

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

} // namespace

FileWriter::Result FileWriter::write(const fs::path& path, std::span<const std::uint8_t> bytes, const Options& options)
{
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
    bool ok = detail::writeAll(fd, bytes) && (!options.sync || ::fsync(fd) == 0);
    std::error_code error = ok ? std::error_code() : lastError();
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

bool FileWriter::remove(const fs::path& path, bool sync)
{
    std::error_code ec;
    fs::remove(path, ec);
    if (ec)
        return false;
    if (sync)
        syncFolder(path.parent_path());
    return true;
}

} // namespace foundation
