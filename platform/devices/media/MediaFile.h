#pragma once

// The media engine: one media file or network address opened through FFmpeg's libraries.
// It answers whether the content can be played, its duration and the picture of the video at
// a time. Nothing is played aloud.
//
// - An address is a local file path, a "file://" address or an "http(s)://" address. Network
//   bytes are read through the HTTP client of platform/net with range requests (its pinning
//   and token rules hold), never by the decoding library itself: the library gets bytes only
//   through our reader, has no protocol of its own and opens only the container formats the
//   client plays (MP4/MOV/M4A, MP3, AAC, WAV, CAF, FLV, Matroska/WebM, MPEG-TS, Ogg), so no
//   playlist or reference inside a file can make it read another file or address.
// - Content that cannot be opened or decoded is an error with a failure reason (the message),
//   as is a network failure (a 404 included).
// - open() blocks while it reads (network reads included): call it off the main thread, or use
//   openAsync(). A file may be used from one thread at a time; frameAt() decodes on the caller's
//   thread.
#include "platform/devices/Error.h"
#include "platform/devices/media/MediaTime.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace devices {

namespace MediaErrorReason {
// Error codes of the engine (the HTTP status of a failed network read is kept as its code).
inline constexpr int kCannotOpen = -11828;     // not a media container the client plays
inline constexpr int kCannotDecode = -11821;   // a container without a decodable stream
inline constexpr int kFileNotFound = -1100;    // a local file that is not there
inline constexpr int kNetwork = -1004;         // the address could not be read
} // namespace MediaErrorReason

class MediaFile {
public:
    using Completion = std::function<void(std::shared_ptr<MediaFile> file, Error error)>;

    // Null with the error filled in when the content cannot be opened.
    static std::shared_ptr<MediaFile> open(const std::string& address, Error* error = nullptr);
    // Opens on a background queue; the completion runs on the main run loop.
    static void openAsync(const std::string& address, Completion completion);
    // Opens bytes held in memory, under the same rules; `address` only names them.
    static std::shared_ptr<MediaFile> openData(std::string bytes, std::string address = {}, Error* error = nullptr);

    virtual ~MediaFile() = default;

    const std::string& address() const { return address_; }
    // Seconds; 0 when the container does not tell.
    virtual double duration() const = 0;
    // Duration as a value over the container's time scale (invalid when unknown).
    virtual MediaTime durationTime() const = 0;
    bool isPlayable() const { return hasAudio() || hasVideo(); }
    virtual bool hasAudio() const = 0;
    virtual bool hasVideo() const = 0;
    // Pixel size of the video, rotation applied; zero without video.
    virtual graphics::Size videoSize() const = 0;
    // The frame shown at `seconds` (the last one starting at or before it, clamped to the
    // content), in RGBA; a null image with the error filled in when there is no video or it
    // cannot be decoded.
    virtual graphics::Image frameAt(double seconds, Error* error = nullptr) = 0;

protected:
    explicit MediaFile(std::string address) : address_(std::move(address)) { }

private:
    std::string address_;
};

} // namespace devices
