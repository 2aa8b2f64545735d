/*
 * Unpacks an archive in two passes over its entries. The first turns each name into a relative
 * path and refuses the archive at the first one it cannot accept; the second walks the entries
 * again in the same order, pairing each with its stored path by index, and creates folders or
 * streams file data. Each file goes through a PendingFile, so its target name appears only after
 * the data has been read to the end and its CRC checked.
 */
#include "platform/foundation/files/ZipArchive.h"

#include "platform/foundation/files/internal/PendingFile.h"

#include <sys/stat.h>
#include <unzip.h>

#include <memory>
#include <system_error>
#include <vector>

namespace foundation {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kUnpackChunkSize = 1 << 18;
// "Version made by" of an archive written on Unix, whose external attributes hold a file mode.
constexpr unsigned long kHostUnix = 3;

struct ArchiveClose {
    void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveClose>;

struct Entry {
    fs::path path;
    bool isFolder = false;
};

bool isLink(const unz_file_info64& info)
{
    // The high byte of the version field names the host system and the high half of the external
    // attributes holds the Unix mode. For example, version 0x031E gives host 3, and attributes
    // 0xA1FF0000 give mode 0xA1FF, a symbolic link.
    if (((info.version >> 8) & 0xFF) != kHostUnix)
        return false;
    const auto mode = static_cast<mode_t>((info.external_fa >> 16) & 0xFFFF);
    return S_ISLNK(mode);
}

// The current entry's name and kind; nothing when it may not be unpacked.
std::optional<Entry> currentEntry(void* archive)
{
    unz_file_info64 info{};
    // This first call only learns the name's length; the second fills a string of exactly that
    // size, so a NUL inside the name is kept and can be refused.
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    std::string name(info.size_filename, '\0');
    if (name.empty()
        || unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    if (isLink(info))
        return std::nullopt;
    auto path = ZipArchive::relativePathOfEntry(name);
    if (!path)
        return std::nullopt;
    // Taken from the raw name, since the path no longer shows a trailing separator: "docs/"
    // becomes the path "docs", marked as a folder.
    const char last = name.back();
    return Entry{std::move(*path), last == '/' || last == '\\'};
}

bool writeCurrent(void* archive, const fs::path& target)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    detail::PendingFile output(target);
    std::vector<std::uint8_t> buffer(kUnpackChunkSize);
    bool ok = output.ok();
    while (ok) {
        const int count = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
        // A negative count is an error and zero is the end of the entry; both leave the loop, but
        // only the error clears ok.
        if (count < 0)
            ok = false;
        if (count <= 0)
            break;
        ok = output.write(std::span(buffer.data(), static_cast<std::size_t>(count)));
    }
    // Closing checks the CRC of an entry read to its end.
    const bool closed = unzCloseCurrentFile(archive) == UNZ_OK;
    // Without a commit, the destructor of output deletes the partial temporary file.
    return ok && closed && output.commit();
}

} // namespace

std::optional<fs::path> ZipArchive::relativePathOfEntry(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos || name.front() == '/' || name.front() == '\\')
        return std::nullopt;
    fs::path path;
    std::size_t start = 0;
    // For "a//.\b" the segments are "a", "", "." and "b", giving "a/b". With a trailing separator,
    // start reaches name.size() and yields one last empty segment, which is skipped.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        const auto segment = name.substr(start, end - start);
        if (segment == "..")
            return std::nullopt;
        if (!segment.empty() && segment != ".")
            path /= fs::path(std::string(segment));
        start = end + 1;
    }
    return path;
}

bool ZipArchive::unpack(const fs::path& archivePath, const fs::path& folder)
{
    Archive archive(unzOpen64(archivePath.c_str()));
    if (!archive)
        return false;
    // Every name is checked before anything is written.
    std::vector<Entry> entries;
    for (int status = unzGoToFirstFile(archive.get()); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(archive.get())) {
        if (status != UNZ_OK)
            return false;
        auto entry = currentEntry(archive.get());
        if (!entry)
            return false;
        entries.push_back(std::move(*entry));
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // The error code is not consulted; what counts is whether a folder is there afterwards, be it
    // new or old.
    if (!fs::is_directory(folder))
        return false;
    std::size_t index = 0;
    for (int status = unzGoToFirstFile(archive.get()); status == UNZ_OK && index < entries.size();
         status = unzGoToNextFile(archive.get()), ++index) {
        const auto& entry = entries[index];
        const fs::path target = folder / entry.path;
        if (entry.isFolder || entry.path.empty()) {
            fs::create_directories(target, error);
            if (!fs::is_directory(target))
                return false;
            continue;
        }
        fs::create_directories(target.parent_path(), error);
        if (!writeCurrent(archive.get(), target))
            return false;
    }
    // Falls short when the second walk stops before reaching every entry listed by the first.
    return index == entries.size();
}

} // namespace foundation
