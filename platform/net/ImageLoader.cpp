/*
 * Loads images by address from memory, then disk, then the network, and joins callers that want
 * the same address in one pending entry. Disk lookups run on the cache's serial queue and
 * downloaded bytes are decoded on the global queue; both return to the main queue, where finish()
 * tells the waiters. pending_ and failed_ have no lock, so the loader is to be called on the main
 * thread. An entry's id ties queued work to the load that began it; once the entry is gone or
 * replaced, current() answers null and nothing is delivered.
 */
#include "platform/net/ImageLoader.h"

#include "platform/foundation/Limits.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/net/Client.h"
#include "platform/net/Url.h"

namespace net {
namespace {

// "name@2x.png" is drawn at scale 2, as on the phone.
double scaleOf(const std::string& url)
{
    const auto parsed = Url::parse(url);
    const std::string path = parsed ? percentDecode(parsed->path()) : url;
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string stem = name.substr(0, name.rfind('.'));
    if (stem.ends_with("@3x"))
        return 3;
    if (stem.ends_with("@2x"))
        return 2;
    return 1;
}

// Being offline, a cancel or a timeout may pass, so such an address stays out of failed_ and the
// next load() tries it again.
bool worthRemembering(const Error& error)
{
    return error.code != ErrorCode::kNotConnectedToInternet && error.code != ErrorCode::kCancelled &&
        error.code != ErrorCode::kTimedOut;
}

foundation::DispatchQueue& diskQueue() { return ImageCache::diskQueue(); }

} // namespace

// The completion is not started after this: drop() removes the waiter, or, when finish() has
// already taken the waiters, its isCancelled() check skips this one.
void ImageLoad::cancel()
{
    if (cancelled_)
        return;
    cancelled_ = true;
    ImageLoader::shared().drop(*this);
}

std::vector<std::string> ImageLoader::pendingAddresses() const
{
    std::vector<std::string> addresses;
    addresses.reserve(pending_.size());
    for (const auto& [url, pending] : pending_)
        addresses.push_back(url);
    return addresses;
}

ImageLoader& ImageLoader::shared()
{
    static ImageLoader* loader = new ImageLoader();
    return *loader;
}

// A bad address, a remembered failure or a memory hit calls the completion before load() returns.
std::shared_ptr<ImageLoad> ImageLoader::load(const std::string& url, Options options, Completion completion)
{
    auto load = std::make_shared<ImageLoad>();
    load->url_ = url;
    auto complete = [&](ImageLoadResult result) {
        result.url = url;
        if (completion)
            completion(result);
        return load;
    };
    if (!Url::parse(url))
        return complete({{}, {ErrorCode::kBadUrl, "not an address: " + url}});
    if (!options.retryFailed && failed_.contains(url))
        return complete({{}, {ErrorCode::kFileDoesNotExist, "the address failed before"}});
    if (auto image = cache_.memoryImage(url))
        return complete({image, {}, ImageCacheType::Memory});

    auto& pending = pending_[url];
    pending.waiters.push_back({load, std::move(completion)});
    pending.timeout = options.timeout;
    // An entry is erased when its last waiter leaves, so a single waiter here means the entry is
    // new. Later callers join the work under way.
    if (pending.waiters.size() == 1) {
        pending.id = ++nextId_;
        lookOnDisk(url, pending.id);
    }
    return load;
}

std::shared_ptr<ImageLoad> ImageLoader::loadInto(const std::string& url, const graphics::Image& placeholder,
    Show show, Options options, Completion completion)
{
    // Loading means still inside load(): a memory hit then shows the image alone, with no
    // placeholder before it. In Waiting the placeholder is already up, so a failure shows nothing
    // more.
    enum Phase { Loading, Waiting, Done };
    auto phase = std::make_shared<Phase>(Loading);
    auto load = this->load(url, options, [phase, placeholder, show, completion](const ImageLoadResult& result) {
        // A failure inside load() still shows the placeholder.
        if (show && (result.image || *phase == Loading))
            show(result.image ? result.image : placeholder);
        *phase = Done;
        if (completion)
            completion(result);
    });
    if (*phase == Loading) {
        *phase = Waiting;
        if (show)
            show(placeholder);
    }
    return load;
}

ImageLoader::Pending* ImageLoader::current(const std::string& url, std::uint64_t id)
{
    const auto found = pending_.find(url);
    return found == pending_.end() || found->second.id != id ? nullptr : &found->second;
}

void ImageLoader::lookOnDisk(const std::string& url, std::uint64_t id)
{
    diskQueue().async([this, url, id] {
        graphics::Image image;
        if (const auto bytes = cache_.diskBytes(url))
            image = graphics::Image::decode(*bytes, scaleOf(url));
        foundation::DispatchQueue::main().async([this, url, id, image] {
            if (!current(url, id))
                return;
            // Null stands both for no stored bytes and for bytes that do not decode; either way
            // the network is asked.
            if (image.isNull())
                return download(url, id);
            cache_.storeInMemory(url, image);
            finish(url, id, {image, {}, ImageCacheType::Disk});
        });
    });
}

// The caller must just have checked current(url, id), as its result is used here without a null
// check.
void ImageLoader::download(const std::string& url, std::uint64_t id)
{
    Pending& pending = *current(url, id);
    auto request = Request::get(url);
    request.timeout = pending.timeout;
    request.maxBodyBytes = foundation::limits::kMaxPictureBytes;
    pending.transfer = Client::shared().send(request, [this, url, id](const Response& response) {
        if (!current(url, id))
            return;
        if (response.error) {
            if (worthRemembering(response.error))
                failed_.insert(url);
            return finish(url, id, {{}, response.error});
        }
        foundation::DispatchQueue::global().async([this, url, id, bytes = response.body] {
            const auto image = graphics::Image::decode(bytes, scaleOf(url));
            if (image)
                cache_.store(url, image, bytes);
            foundation::DispatchQueue::main().async([this, url, id, image] {
                if (image.isNull()) {
                    failed_.insert(url);
                    return finish(url, id, {{}, {ErrorCode::kCannotDecodeContentData, "the bytes are not an image"}});
                }
                failed_.erase(url);
                finish(url, id, {image, {}, ImageCacheType::None});
            });
        });
    });
}

void ImageLoader::finish(const std::string& url, std::uint64_t id, const ImageLoadResult& result)
{
    if (!current(url, id))
        return;
    const auto found = pending_.find(url);
    // The waiters are taken out and the entry erased before the completions run, since a
    // completion may call load() or cancel() and so change pending_.
    const auto waiters = std::move(found->second.waiters);
    pending_.erase(found);
    for (const auto& waiter : waiters) {
        if (waiter.load->isCancelled() || !waiter.completion)
            continue;
        ImageLoadResult each = result;
        each.url = url;
        waiter.completion(each);
    }
}

void ImageLoader::drop(const ImageLoad& load)
{
    const auto found = pending_.find(load.url_);
    if (found == pending_.end())
        return;
    auto& waiters = found->second.waiters;
    std::erase_if(waiters, [&](const Waiter& waiter) { return waiter.load.get() == &load; });
    if (!waiters.empty())
        return;
    // During the disk lookup there is no transfer yet; erasing the entry is enough then, as
    // current() keeps download() from starting.
    if (found->second.transfer)
        found->second.transfer->cancel();
    pending_.erase(found);
}

// Loads under way go on and may fill the cache again.
void ImageLoader::clear()
{
    cache_.clearMemory();
    cache_.clearDisk();
    failed_.clear();
}

} // namespace net
