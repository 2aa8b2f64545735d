#pragma once

// The image loader's cache: decoded images in memory (least recently used go first once the
// pixel budget is spent) and the downloaded bytes on disk, one file per key (the MD5 of the key)
// in Library/Caches/ImageCache of the current app home. Extra read-only folders can be searched
// for stored bytes too. Safe from any thread.
//
// The disk work of the loader and the clearing of the disk run one at a time on the cache's
// serial queue, so a clearing never interleaves with a read of the same folder.
#include "platform/foundation/values/Bytes.h"
#include "platform/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace foundation {
class DispatchQueue;
}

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
    // Removes the stored files now, on the calling thread.
    void clearDisk();
    // Removes the stored files on the disk queue, then runs the completion (when given) on the
    // main run loop. The read-only folders are never touched. The cache must outlive the
    // clearing (the loader's cache lives for the process).
    void clearDisk(std::function<void()> completion);
    // The bytes of the regular files in the cache folder (0 when there is none). The folder is
    // walked once; the total is then kept up to date by the cache's own writes and clearings and
    // taken again whenever the folder changed behind its back (its modification time moved).
    std::uintmax_t diskSize() const;

    // The serial queue of the disk work.
    static foundation::DispatchQueue& diskQueue();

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
    // The kept total of the disk folder; valid while the folder's modification time is `mtime`.
    struct DiskTally {
        bool valid = false;
        std::filesystem::path folder;
        std::int64_t mtimeSeconds = 0;
        std::int64_t mtimeNanoseconds = 0;
        std::uintmax_t bytes = 0;
    };

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> memory_;
    std::list<std::string> uses_; // most recent first
    std::size_t cost_ = 0;
    std::size_t limit_ = kDefaultMemoryLimit;
    std::vector<std::filesystem::path> readOnlyFolders_;
    // Guards the disk writes, clearings and the tally (apart from the memory's mutex, so that
    // lookups never wait for the disk).
    mutable std::mutex diskMutex_;
    mutable DiskTally tally_;
};

} // namespace net
