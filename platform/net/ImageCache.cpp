#include "platform/net/ImageCache.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/text/Hex.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace net {
namespace fs = std::filesystem;

namespace {

// Work on the loader's queues can still be running when the process exits. OpenSSL is told,
// before main and so before any other use of it, not to free its tables at exit, so that a
// digest taken then still finds them.
[[maybe_unused]] const bool cryptoKeptToTheEnd = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

std::string md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    return foundation::hexString({digest, length});
}

std::optional<foundation::Bytes> readFile(const fs::path& file)
{
    return foundation::FileReader::read(file, ImageCache::kMaxDiskBytes).bytes;
}

// The folder's modification time, or nothing when it is not there.
std::optional<std::pair<std::int64_t, std::int64_t>> folderTime(const fs::path& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return std::pair<std::int64_t, std::int64_t>(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
}

// The size of a regular file, 0 for anything else.
std::uintmax_t fileBytes(const fs::path& file)
{
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return static_cast<std::uintmax_t>(status.st_size);
}

// One pass over the folder: readdir and fstatat on the open folder, no path built per file.
std::uintmax_t walkFolder(const fs::path& path)
{
    DIR* folder = ::opendir(path.c_str());
    if (!folder)
        return 0;
    const int descriptor = ::dirfd(folder);
    std::uintmax_t total = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        struct stat status {};
        if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            total += static_cast<std::uintmax_t>(status.st_size);
    }
    ::closedir(folder);
    return total;
}

std::size_t costOf(const graphics::Image& image)
{
    return static_cast<std::size_t>(image.pixelWidth()) * static_cast<std::size_t>(image.pixelHeight()) * 4;
}

} // namespace

fs::path ImageCache::diskFolder() const { return foundation::AppFolders::caches() / "ImageCache"; }

fs::path ImageCache::diskPath(const std::string& key) const { return diskFolder() / md5Hex(key); }

graphics::Image ImageCache::memoryImage(const std::string& key)
{
    std::lock_guard lock(mutex_);
    const auto found = memory_.find(key);
    if (found == memory_.end())
        return {};
    uses_.splice(uses_.begin(), uses_, found->second.use);
    return found->second.image;
}

bool ImageCache::diskContains(const std::string& key) const
{
    std::error_code error;
    return fs::is_regular_file(diskPath(key), error);
}

std::optional<foundation::Bytes> ImageCache::diskBytes(const std::string& key) const
{
    if (auto bytes = readFile(diskPath(key)))
        return bytes;
    std::vector<fs::path> folders;
    {
        std::lock_guard lock(mutex_);
        folders = readOnlyFolders_;
    }
    const std::string name = md5Hex(key);
    for (const auto& folder : folders)
        if (auto bytes = readFile(folder / name))
            return bytes;
    return std::nullopt;
}

void ImageCache::store(const std::string& key, const graphics::Image& image, const std::string& bytes)
{
    storeInMemory(key, image);
    if (bytes.empty())
        return;
    // Written aside and renamed, so a reader never sees half a file; a cache needs no sync.
    foundation::FileWriter::Options options;
    options.sync = false;
    const fs::path path = diskPath(key);
    std::lock_guard lock(diskMutex_);
    const auto before = folderTime(path.parent_path());
    const bool inStep = tally_.valid && tally_.folder == path.parent_path() && before
        && before->first == tally_.mtimeSeconds && before->second == tally_.mtimeNanoseconds;
    const std::uintmax_t replaced = inStep ? fileBytes(path) : 0;
    foundation::FileWriter::write(path, bytes, options);
    const auto after = folderTime(path.parent_path());
    if (!inStep || !after) {
        tally_.valid = false;
        return;
    }
    tally_.bytes = tally_.bytes - replaced + fileBytes(path);
    tally_.mtimeSeconds = after->first;
    tally_.mtimeNanoseconds = after->second;
}

void ImageCache::storeInMemory(const std::string& key, const graphics::Image& image)
{
    if (image.isNull())
        return;
    std::lock_guard lock(mutex_);
    if (auto found = memory_.find(key); found != memory_.end()) {
        cost_ -= found->second.cost;
        uses_.erase(found->second.use);
        memory_.erase(found);
    }
    uses_.push_front(key);
    const std::size_t cost = costOf(image);
    memory_[key] = {image, cost, uses_.begin()};
    cost_ += cost;
    evict();
}

void ImageCache::evict()
{
    // The newest entry stays even when it alone exceeds the budget.
    while (cost_ > limit_ && uses_.size() > 1) {
        const auto found = memory_.find(uses_.back());
        cost_ -= found->second.cost;
        memory_.erase(found);
        uses_.pop_back();
    }
}

void ImageCache::addReadOnlyFolder(fs::path folder)
{
    std::lock_guard lock(mutex_);
    readOnlyFolders_.push_back(std::move(folder));
}

void ImageCache::setMemoryLimit(std::size_t bytes)
{
    std::lock_guard lock(mutex_);
    limit_ = bytes;
    evict();
}

std::size_t ImageCache::memoryCount() const
{
    std::lock_guard lock(mutex_);
    return memory_.size();
}

void ImageCache::clearMemory()
{
    std::lock_guard lock(mutex_);
    memory_.clear();
    uses_.clear();
    cost_ = 0;
}

void ImageCache::clearDisk()
{
    std::lock_guard lock(diskMutex_);
    std::error_code error;
    fs::remove_all(diskFolder(), error);
    tally_.valid = false;
}

void ImageCache::clearDisk(std::function<void()> completion)
{
    // The folder of the app home in use now, even when the queue gets to it later.
    diskQueue().async([this, folder = diskFolder(), completion = std::move(completion)]() mutable {
        {
            std::lock_guard lock(diskMutex_);
            std::error_code error;
            fs::remove_all(folder, error);
            tally_.valid = false;
        }
        if (completion)
            foundation::DispatchQueue::main().async(std::move(completion));
    });
}

std::uintmax_t ImageCache::diskSize() const
{
    const fs::path folder = diskFolder();
    std::lock_guard lock(diskMutex_);
    // The time is taken before the walk: a change during it shows as a change next time.
    const auto time = folderTime(folder);
    if (!time) {
        tally_.valid = false;
        return 0;
    }
    if (tally_.valid && tally_.folder == folder && tally_.mtimeSeconds == time->first
        && tally_.mtimeNanoseconds == time->second)
        return tally_.bytes;
    tally_ = {true, folder, time->first, time->second, walkFolder(folder)};
    return tally_.bytes;
}

foundation::DispatchQueue& ImageCache::diskQueue()
{
    static auto queue = foundation::DispatchQueue::serial("image-cache");
    return *queue;
}

} // namespace net
