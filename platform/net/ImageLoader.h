#pragma once

// Loads remote images through the HTTP client into memory and disk caches.
//
// - A memory hit completes before load() returns; a disk hit and a download complete later, on
//   the main thread. Reading the disk and decoding happen off the main thread.
// - Loads of the same address share one download.
// - Failures carry the client's codes (-1001, -1009, -999, ..., or the HTTP status such as 404);
//   bytes that are not an image give -1016. An address that failed (for a reason other than a
//   time-out, a missing connection or a cancel) is not tried again unless the load asks to
//   retry failed addresses; such a load fails at once with -1100.
// - The header hook applies, as to every request of the client.
// Main thread only.
#include "platform/graphics/Image.h"
#include "platform/net/Error.h"
#include "platform/net/Forward.h"
#include "platform/net/ImageCache.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace net {

enum class ImageCacheType { None, Disk, Memory };

struct ImageLoadResult {
    graphics::Image image;
    Error error;
    ImageCacheType cacheType = ImageCacheType::None;
    std::string url;
};

// One load; cancelling it drops its completion (and the download when no other load shares it).
class ImageLoad {
public:
    void cancel();
    bool isCancelled() const { return cancelled_; }

private:
    friend class ImageLoader;
    std::string url_;
    bool cancelled_ = false;
};

class ImageLoader {
public:
    struct Options {
        bool retryFailed = false;
        double timeout = 15;
    };
    using Completion = std::function<void(const ImageLoadResult&)>;
    using Show = std::function<void(const graphics::Image&)>;

    static ImageLoader& shared();

    std::shared_ptr<ImageLoad> load(const std::string& url, Options options, Completion completion);
    // Loads into a target: `show` gets the placeholder at once (or the memory hit instead), then
    // the loaded image; a failure leaves the placeholder. The completion runs after.
    std::shared_ptr<ImageLoad> loadInto(const std::string& url, const graphics::Image& placeholder, Show show,
        Options options, Completion completion = nullptr);

    ImageCache& cache() { return cache_; }
    // Empties both caches and forgets the failed addresses.
    void clear();
    bool hasFailed(const std::string& url) const { return failed_.contains(url); }
    // The addresses being read from disk or downloaded now.
    std::vector<std::string> pendingAddresses() const;

private:
    struct Waiter {
        std::shared_ptr<ImageLoad> load;
        Completion completion;
    };
    struct Pending {
        std::vector<Waiter> waiters;
        std::shared_ptr<Transfer> transfer;
        double timeout = 15;
        // Tells this round of work from a later one for the same address.
        std::uint64_t id = 0;
    };

    friend class ImageLoad;
    ImageLoader() = default;
    void lookOnDisk(const std::string& url, std::uint64_t id);
    void download(const std::string& url, std::uint64_t id);
    // The pending work of that round, or nullptr when it was dropped.
    Pending* current(const std::string& url, std::uint64_t id);
    void finish(const std::string& url, std::uint64_t id, const ImageLoadResult& result);
    void drop(const ImageLoad& load);

    ImageCache cache_;
    std::set<std::string> failed_;
    std::map<std::string, Pending> pending_;
    std::uint64_t nextId_ = 0;
};

} // namespace net
