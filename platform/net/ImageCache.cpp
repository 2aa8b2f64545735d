#include "platform/net/ImageCache.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/process/AppFolders.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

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
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

std::optional<foundation::Bytes> readFile(const fs::path& file)
{
    return foundation::FileReader::read(file, ImageCache::kMaxDiskBytes).bytes;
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
    foundation::FileWriter::write(diskPath(key), bytes, options);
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
    std::error_code error;
    fs::remove_all(diskFolder(), error);
}

} // namespace net
