/*
 * Picks a byte source from the address's scheme and passes it to the FFmpeg-backed opener, so
 * decoding code never sees how the bytes are fetched. Failures to get a source are collected
 * locally and copied out only if the caller asked for them. The asynchronous variant runs the same
 * blocking open on the global queue and returns the result through the main queue.
 */
#include "platform/devices/media/MediaFile.h"

#include "platform/devices/media/internal/FfmpegMedia.h"
#include "platform/devices/media/internal/MediaSource.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/net/Url.h"

#include <string_view>

namespace devices {

namespace {

// Only `text` is folded to lower case, and only its ASCII letters, so `prefix` must already be
// lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The local path a "file://" address names.
std::string filePath(std::string_view address)
{
    address.remove_prefix(7);
    if (startsWithNoCase(address, "localhost/")) address.remove_prefix(9);
    return net::percentDecode(address);
}

} // namespace

std::shared_ptr<MediaFile> MediaFile::open(const std::string& address, Error* error)
{
    std::unique_ptr<internal::MediaSource> source;
    Error failure;
    if (address.empty()) {
        failure = {MediaErrorReason::kCannotOpen, internal::MediaFailure::kCannotOpen};
    } else if (startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://")) {
        source = internal::HttpMediaSource::open(address, &failure);
    } else if (startsWithNoCase(address, "file://")) {
        source = internal::FileMediaSource::open(filePath(address), &failure);
    } else if (address.find("://") != std::string::npos) {
        // Any other scheme is refused here; otherwise it would be tried as a local path.
        failure = {MediaErrorReason::kCannotOpen, internal::MediaFailure::kUnsupported};
    } else {
        source = internal::FileMediaSource::open(address, &failure);
    }
    if (!source) {
        if (error) *error = std::move(failure);
        return nullptr;
    }
    return internal::openFfmpegMedia(address, std::move(source), error);
}

std::shared_ptr<MediaFile> MediaFile::openData(std::string bytes, std::string address, Error* error)
{
    return internal::openFfmpegMedia(
        std::move(address), std::make_unique<internal::MemoryMediaSource>(std::move(bytes)), error);
}

void MediaFile::openAsync(const std::string& address, Completion completion)
{
    // The lambda is mutable so that the completion can be moved on to the main queue.
    foundation::DispatchQueue::global().async([address, completion = std::move(completion)]() mutable {
        Error error;
        auto file = open(address, &error);
        foundation::DispatchQueue::main().async(
            [file = std::move(file), error = std::move(error), completion = std::move(completion)] {
                if (completion) completion(file, error);
            });
    });
}

} // namespace devices
