/*
 * Supplies bytes at any offset from a file, a string in memory or an HTTP address. The file and
 * HTTP sources are made through open(), which returns null when the content cannot be reached. For
 * HTTP, readAt() walks block by block, block() looks in the cache and fetch() sends the request;
 * fetch() may also change size_ and whole_, so its callers must look at these again afterwards.
 */
#include "platform/devices/media/internal/MediaSource.h"

#include "platform/devices/media/MediaFile.h"
#include "platform/net/Client.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace devices::internal {

namespace {

// The total of "bytes a-b/total"; -1 when absent or "*".
std::int64_t rangeTotal(const std::string& contentRange)
{
    // "bytes 0-262143/1000000" gives 1000000. A "*" is no number and gives -1, as do trailing
    // characters.
    const auto slash = contentRange.rfind('/');
    if (slash == std::string::npos) return -1;
    std::int64_t total = -1;
    const char* first = contentRange.data() + slash + 1;
    const char* last = contentRange.data() + contentRange.size();
    const auto [end, ec] = std::from_chars(first, last, total);
    if (ec != std::errc() || end != last || total < 0) return -1;
    return total;
}

Error networkError(const net::Error& error)
{
    Error result;
    // A response without a code of its own still needs a nonzero one here.
    result.code = error.code != 0 ? error.code : MediaErrorReason::kNetwork;
    result.message = std::string(MediaFailure::kNetwork);
    if (!error.message.empty()) result.message += "（" + error.message + "）";
    return result;
}

} // namespace

std::unique_ptr<FileMediaSource> FileMediaSource::open(const std::string& path, Error* error)
{
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    std::FILE* file = regular ? std::fopen(path.c_str(), "rb") : nullptr;
    if (!file) {
        if (error) *error = {MediaErrorReason::kFileNotFound, MediaFailure::kNotFound};
        return nullptr;
    }
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path, ec));
    // If the size cannot be read the file is still usable, with its length given as unknown.
    return std::unique_ptr<FileMediaSource>(new FileMediaSource(file, ec ? -1 : size));
}

FileMediaSource::~FileMediaSource()
{
    std::fclose(file_);
}

std::int64_t FileMediaSource::readAt(std::int64_t offset, std::uint8_t* data, std::int64_t size)
{
    if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
        error_ = {MediaErrorReason::kCannotOpen, MediaFailure::kCannotOpen};
        return -1;
    }
    const std::size_t got = std::fread(data, 1, static_cast<std::size_t>(size), file_);
    if (got == 0 && std::ferror(file_)) {
        // Clears the stream's error flag so that this failure is not reported again by a later
        // read.
        std::clearerr(file_);
        error_ = {MediaErrorReason::kCannotOpen, MediaFailure::kCannotOpen};
        return -1;
    }
    return static_cast<std::int64_t>(got);
}

std::int64_t MemoryMediaSource::readAt(std::int64_t offset, std::uint8_t* data, std::int64_t size)
{
    const auto total = static_cast<std::int64_t>(bytes_.size());
    if (offset >= total) return 0;
    // The offset must not be negative; near the end the count shrinks to what is left.
    const std::int64_t count = std::min(size, total - offset);
    std::memcpy(data, bytes_.data() + offset, static_cast<std::size_t>(count));
    return count;
}

std::unique_ptr<HttpMediaSource> HttpMediaSource::open(const std::string& url, Error* error)
{
    std::unique_ptr<HttpMediaSource> source(new HttpMediaSource(url));
    // Fetching block 0 at once means that size_ and whole_ are already set from the first answer
    // when a caller asks for size().
    if (!source->block(0)) {
        if (error) *error = source->error_;
        return nullptr;
    }
    return source;
}

bool HttpMediaSource::fetch(std::int64_t index, std::string& body)
{
    const std::int64_t first = index * kBlockSize;
    std::int64_t last = first + kBlockSize - 1;
    // With a known size of 300000, block 1 asks for bytes 262144 to 299999.
    if (size_ >= 0) last = std::min(last, size_ - 1);
    net::Request request = net::Request::get(url_);
    request.setRange(static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(last));
    net::Response response = net::Client::shared().sendAndWait(std::move(request));
    if (response.status == 416) { // past the end of a body of unknown length
        // Content of exactly 524288 bytes and unknown length, read in order, is refused at block
        // 2, whose first byte is then the length. The empty body is cached like any other block.
        if (size_ < 0) size_ = first;
        body.clear();
        return true;
    }
    if (!response.ok()) {
        error_ = networkError(response.error);
        return false;
    }
    if (response.status == 206) {
        if (size_ < 0) size_ = rangeTotal(response.headers.value("Content-Range"));
        body = std::move(response.body);
        return true;
    }
    // The server ignored the range: its body is the whole content.
    whole_ = true;
    size_ = static_cast<std::int64_t>(response.body.size());
    body = std::move(response.body);
    return true;
}

// The returned pointer stays valid only until the next call, which may evict that block or clear
// the cache.
const std::string* HttpMediaSource::block(std::int64_t index)
{
    if (whole_) index = 0;
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->first != index) continue;
        // Splicing moves the entry to the front without copying its bytes.
        cache_.splice(cache_.begin(), cache_, it);
        return &cache_.front().second;
    }
    std::string body;
    if (!fetch(index, body)) return nullptr;
    // Once the whole body has arrived, the earlier blocks are redundant, and an old block 0 would
    // hold only a part of it.
    if (whole_) cache_.clear();
    cache_.emplace_front(whole_ ? 0 : index, std::move(body));
    if (cache_.size() > kCachedBlocks) cache_.pop_back();
    return &cache_.front().second;
}

// A read may span blocks: 1000 bytes from offset 262000 take 144 from block 0 and 856 from block
// 1.
std::int64_t HttpMediaSource::readAt(std::int64_t offset, std::uint8_t* data, std::int64_t size)
{
    std::int64_t done = 0;
    while (done < size) {
        const std::int64_t at = offset + done;
        if (size_ >= 0 && at >= size_) break;
        const std::int64_t index = whole_ ? 0 : at / kBlockSize;
        const std::string* bytes = block(index);
        // Bytes already copied are returned first; the failure is reported when a call gets none.
        if (!bytes) return done > 0 ? done : -1;
        // whole_ is tested again because block() may just have set it, and the offset then counts
        // from the start of the body.
        const std::int64_t start = whole_ ? at : at - index * kBlockSize;
        const auto length = static_cast<std::int64_t>(bytes->size());
        if (start >= length) break; // a short block: the end of the content
        const std::int64_t count = std::min(size - done, length - start);
        std::memcpy(data + done, bytes->data() + start, static_cast<std::size_t>(count));
        done += count;
    }
    return done;
}

} // namespace devices::internal
