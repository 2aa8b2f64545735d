#pragma once

// The image loader's cache: decoded images in memory (least recently used go first once the
// pixel budget is spent) and the downloaded bytes on disk, one file per key (the MD5 of the key)
// in Library/Caches/ImageCache of the current app home. Extra read-only folders can be searched
// for stored bytes too. Safe from any thread.
#include "platform/foundation/values/Bytes.h"
#include "platform/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace net {

class ImageCache {
public:
    // Bytes of decoded pixels the memory cache keeps at most.
    static constexpr std::size_t kDefaultMemoryLimit = 64 * 1024 * 1024;
    // Stored bytes larger than this are not read back (the image is fetched again).
    static constexpr std::uintmax_t kMaxDiskBytes = 64 * 1024 * 1024;

    graphics::Image memoryImage(const std::string& key);
    bool diskContains(const std::string& key) const;
    // The stored bytes: the cache folder first, then the read-only folders.
    std::optional<foundation::Bytes> diskBytes(const std::string& key) const;
    // Keeps the image in memory and, when bytes are given, the bytes on disk.
    void store(const std::string& key, const graphics::Image& image, const std::string& bytes = {});
    void storeInMemory(const std::string& key, const graphics::Image& image);

    void addReadOnlyFolder(std::filesystem::path folder);
    void setMemoryLimit(std::size_t bytes);
    std::size_t memoryCount() const;
    void clearMemory();
    void clearDisk();

    std::filesystem::path diskFolder() const;
    // Where the bytes of a key are (or would be) stored.
    std::filesystem::path diskPath(const std::string& key) const;

private:
    struct Entry {
        graphics::Image image;
        std::size_t cost = 0;
        std::list<std::string>::iterator use;
    };
    void evict();

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> memory_;
    std::list<std::string> uses_; // most recent first
    std::size_t cost_ = 0;
    std::size_t limit_ = kDefaultMemoryLimit;
    std::vector<std::filesystem::path> readOnlyFolders_;
};

} // namespace net
