/*
 * Seals session data with a random key kept in a file next to the settings store, and opens it
 * again with the same key and label. seal() makes the key file on first need, while open() uses
 * only an existing one, as a new key could not open older data. Either gives nothing when the key
 * or the cipher step fails.
 */
#include "app/LumoSessionVault.h"

#include "app/LumoCipher.h"

#include "platform/foundation/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLabelPrefix = "LoginResultInfo.";

// Ties the sealed data to its label: "a" gives LoginResultInfo.a, and opening must pass the same
// label as sealing.
foundation::Bytes associatedData(std::string_view label)
{
    foundation::Bytes data(kLabelPrefix.begin(), kLabelPrefix.end());
    data.insert(data.end(), label.begin(), label.end());
    return data;
}

// The key of an existing key file; nothing when there is none or it is not one of ours.
std::optional<LumoCipher::Key> readKey(const fs::path& path)
{
    // O_NOFOLLOW refuses a symbolic link as the last path component.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info { };
    LumoCipher::Key key;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == LumoCipher::kKeySize
        && info.st_uid == ::geteuid();
    // A mode such as 0644 leaves 044 under the mask and is narrowed to 0600; if that fails, the
    // key is refused.
    if (ok && (info.st_mode & 077) != 0)
        ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    if (ok) {
        ssize_t count;
        do {
            count = ::read(fd, key.bytes().data(), key.bytes().size());
        } while (count < 0 && errno == EINTR);
        // A short read counts as failure, so a partly filled key is not returned.
        ok = count == static_cast<ssize_t>(key.bytes().size());
    }
    ::close(fd);
    return ok ? std::optional<LumoCipher::Key>(key) : std::nullopt;
}

// Writes a new key to a private temporary file and links it into place, so that of two
// processes making a key at once both end up with the same one.
std::optional<LumoCipher::Key> makeKey(const fs::path& path)
{
    auto random = LumoCipher::randomBytes(LumoCipher::kKeySize);
    if (!random)
        return std::nullopt;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    static std::atomic<unsigned> counter{0};
    const fs::path temporary
        = path.string() + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return std::nullopt;
    // Synced before the link, so the final name does not appear ahead of its content.
    const bool written
        = ::write(fd, random->data(), random->size()) == static_cast<ssize_t>(random->size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    std::fill(random->begin(), random->end(), 0);
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    // Unlike rename, link fails when the path exists, so a key installed meanwhile by another
    // process is kept.
    const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
    // Saved at once, as later calls may change errno.
    const int linkError = errno;
    if (!linked && linkError != EEXIST) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    if (!linked && !readKey(path)) // a damaged key file: replace it
        ::rename(temporary.c_str(), path.c_str());
    ::unlink(temporary.c_str());
    // Read back from the path rather than taken from memory, so the loser of a race returns the
    // winner's key.
    return readKey(path);
}

std::optional<LumoCipher::Key> installKey(bool create)
{
    const fs::path path = LumoSessionVault::keyPath();
    if (auto key = readKey(path))
        return key;
    return create ? makeKey(path) : std::nullopt;
}

} // namespace

fs::path LumoSessionVault::keyPath()
{
    return foundation::SettingsStore::standard().path().parent_path() / kKeyFileName;
}

std::optional<foundation::Bytes> LumoSessionVault::seal(std::string_view plain, std::string_view label)
{
    auto key = installKey(true);
    if (!key)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(plain.data());
    return LumoCipher::seal(*key, std::span<const std::uint8_t>(bytes, plain.size()), associatedData(label));
}

std::optional<std::string> LumoSessionVault::open(const foundation::Bytes& sealed, std::string_view label)
{
    auto key = installKey(false);
    if (!key)
        return std::nullopt;
    auto plain = LumoCipher::open(*key, sealed, associatedData(label));
    if (!plain)
        return std::nullopt;
    return std::string(plain->begin(), plain->end());
}
