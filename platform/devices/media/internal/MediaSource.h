#pragma once

// Where the media engine's bytes come from: a local file, bytes in memory, or a network address
// read in blocks through the HTTP client with range requests. The decoding library reads only
// through one of these, so it never opens a file or a connection of its own.
//
// A source is used from one thread at a time.
#include "platform/devices/Error.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace devices::internal {

// The failure reasons the engine reports (shown to the user as they are).
namespace MediaFailure {
inline constexpr const char* kCannotOpen = "无法打开此媒体";
inline constexpr const char* kUnsupported = "此媒体格式不受支持";
inline constexpr const char* kCannotDecode = "无法解码此媒体";
inline constexpr const char* kNoVideo = "此媒体没有画面";
inline constexpr const char* kNotFound = "找不到此媒体文件";
inline constexpr const char* kNetwork = "无法读取此媒体";
} // namespace MediaFailure

class MediaSource {
public:
    virtual ~MediaSource() = default;

    // Copies up to `size` bytes from `offset`; answers how many (0 at the end), or -1 on a
    // failure, which error() then tells.
    virtual std::int64_t readAt(std::int64_t offset, std::uint8_t* data, std::int64_t size) = 0;
    // The length in bytes; -1 when unknown.
    virtual std::int64_t size() const = 0;
    const Error& error() const { return error_; }

protected:
    Error error_;
};

class FileMediaSource final : public MediaSource {
public:
    // Null with the error filled in when the path is not a readable regular file.
    static std::unique_ptr<FileMediaSource> open(const std::string& path, Error* error);
    ~FileMediaSource() override;

    std::int64_t readAt(std::int64_t offset, std::uint8_t* data, std::int64_t size) override;
    std::int64_t size() const override { return size_; }

private:
    FileMediaSource(std::FILE* file, std::int64_t size) : file_(file), size_(size) { }

    std::FILE* file_;
    std::int64_t size_;
};

class MemoryMediaSource final : public MediaSource {
public:
    explicit MemoryMediaSource(std::string bytes) : bytes_(std::move(bytes)) { }

    std::int64_t readAt(std::int64_t offset, std::uint8_t* data, std::int64_t size) override;
    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }

private:
    std::string bytes_;
};

// Reads an address in blocks of kBlockSize bytes ("Range: bytes=a-b"), keeping the last few
// blocks. The length comes from the first answer's "Content-Range"; a server that ignores the
// range and sends the whole body is served from that body.
class HttpMediaSource final : public MediaSource {
public:
    static constexpr std::int64_t kBlockSize = 256 * 1024;
    static constexpr std::size_t kCachedBlocks = 8;

    // Reads the first block; null with the error filled in when that fails.
    static std::unique_ptr<HttpMediaSource> open(const std::string& url, Error* error);

    std::int64_t readAt(std::int64_t offset, std::uint8_t* data, std::int64_t size) override;
    std::int64_t size() const override { return size_; }

private:
    explicit HttpMediaSource(std::string url) : url_(std::move(url)) { }

    // The block at `index`, fetched when it is not cached; null on a failure.
    const std::string* block(std::int64_t index);
    bool fetch(std::int64_t index, std::string& body);

    std::string url_;
    std::int64_t size_ = -1;
    bool whole_ = false; // the server sent the whole body as block 0
    std::list<std::pair<std::int64_t, std::string>> cache_; // most recently used first
};

} // namespace devices::internal
