/*
 * Finds the pixel size of a remote picture while fetching as few bytes as it can. The lookup tries
 * the cache, then a ranged request for the header, then the whole picture, and each step runs only
 * when the one before gave no size. Each ranged request is paired with a reader whose offsets
 * count from the start of that range, so the two must change together. A size of (0, 0) serves
 * both as the sign to go on and as the final failure.
 */
#include "media/photos/LumoImageSize.h"

#include "platform/graphics/Image.h"
#include "platform/net/Client.h"
#include "platform/net/ImageLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace {

// Two 32-bit numbers, width and height.
constexpr std::size_t kPngHeaderBytes = 8;
// Two 16-bit numbers, width and height.
constexpr std::size_t kGifHeaderBytes = 4;
constexpr std::size_t kJpgMinimumBytes = 89;
// Has to reach past index 166, the furthest byte the JPEG reader touches.
constexpr std::size_t kJpgHeaderBytes = 210;
// The marker of a quantisation table.
constexpr std::uint8_t kDqt = 0xDB;

// char may be signed: without the cast, 0xDB would widen to 0xFFFFFFDB and never equal kDqt. The
// index is not checked, so callers test the length first.
std::uint32_t byteAt(std::string_view bytes, std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); }

// A 16-bit big-endian unsigned number at an index.
double bigEndian16(std::string_view bytes, std::size_t index)
{
    return static_cast<double>(byteAt(bytes, index) * 256 + byteAt(bytes, index + 1));
}

// The most significant byte comes first: 00 00 04 00 gives 4 * 256 = 1024.
double bigEndian32(std::string_view bytes, std::size_t index)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | byteAt(bytes, index + i);
    return static_cast<double>(value);
}

// The low byte comes first: 80 02 gives 128 + 256 * 2 = 640.
double littleEndian16(std::string_view bytes, std::size_t index)
{
    return static_cast<double>(byteAt(bytes, index) + 256 * byteAt(bytes, index + 1));
}

// The body of the request sent with the range. The body of an answer outside 200-299 (or of
// none) is an error page, not the picture's bytes, so it counts as empty: read as a header it
// would give a size made of text.
std::string rangeBody(net::Request request, std::uint64_t first, std::uint64_t last)
{
    request.setRange(first, last);
    auto response = net::Client::shared().sendAndWait(std::move(request));
    // A server that ignores the range may answer 200 with the whole file. The exact length tests
    // of the PNG and GIF readers turn such a body away; the JPEG reader can use it, as its range
    // starts at byte 0.
    if (response.status < 200 || response.status > 299)
        return {};
    return std::move(response.body);
}

std::string lowercase(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

graphics::Size sizeOf(const graphics::Image& image)
{
    if (image.isNull())
        return {};
    return {static_cast<double>(image.pixelWidth()), static_cast<double>(image.pixelHeight())};
}

bool isZero(graphics::Size size) { return size.width == 0 && size.height == 0; }

} // namespace

LumoImageSize& LumoImageSize::sharedLumoImageSize()
{
    static LumoImageSize instance;
    return instance;
}

graphics::Size LumoImageSize::downloadImageSizeWithURL(std::string_view url)
{
    return downloadImageSizeWithURL(net::Url::parse(url));
}

graphics::Size LumoImageSize::downloadImageSizeWithURL(const std::optional<net::Url>& url)
{
    if (!url)
        return {};
    const std::string key = url->text();
    auto& cache = net::ImageLoader::shared().cache();
    if (cache.diskContains(key)) {
        // The memory copy comes first because it is already decoded. Disk bytes that do not decode
        // fall through to the network.
        auto image = cache.memoryImage(key);
        if (image.isNull())
            if (const auto bytes = cache.diskBytes(key))
                image = graphics::Image::decode(std::span<const std::uint8_t>(*bytes));
        if (!image.isNull())
            return sizeOf(image);
    }

    const auto request = net::Request::get(key);
    // Lowercased so that "PNG" matches too. Any other extension, or none, is tried as JPEG; a
    // wrong guess that yields no size leads to the full download.
    const std::string extension = lowercase(url->pathExtension());
    graphics::Size size;
    if (extension == "png")
        size = downloadPNGImageSizeWithRequest(request);
    else if (extension == "gif")
        size = downloadGIFImageSizeWithRequest(request);
    else
        size = downloadJPGImageSizeWithRequest(request);
    if (!isZero(size))
        return size;

    // A new request without a range, since the complete bytes are needed for decoding and for the
    // cache.
    const auto whole = net::Client::shared().sendAndWait(net::Request::get(key));
    const auto image = graphics::Image::decode(whole.body);
    if (image.isNull())
        return {};
    cache.store(key, image, whole.body);
    return sizeOf(image);
}

graphics::Size LumoImageSize::downloadPNGImageSizeWithRequest(net::Request request)
{
    // File bytes 16 to 23 arrive as indexes 0 to 7.
    return pngSizeOfHeader(rangeBody(std::move(request), 16, 23));
}

graphics::Size LumoImageSize::downloadGIFImageSizeWithRequest(net::Request request)
{
    return gifSizeOfHeader(rangeBody(std::move(request), 6, 9));
}

graphics::Size LumoImageSize::downloadJPGImageSizeWithRequest(net::Request request)
{
    // The last position is inclusive, hence the minus one: 0 to 209 is 210 bytes.
    return jpgSizeOfHeader(rangeBody(std::move(request), 0, kJpgHeaderBytes - 1));
}

graphics::Size LumoImageSize::pngSizeOfHeader(std::string_view bytes)
{
    if (bytes.size() != kPngHeaderBytes)
        return {};
    return {bigEndian32(bytes, 0), bigEndian32(bytes, 4)};
}

graphics::Size LumoImageSize::gifSizeOfHeader(std::string_view bytes)
{
    if (bytes.size() != kGifHeaderBytes)
        return {};
    return {littleEndian16(bytes, 0), littleEndian16(bytes, 2)};
}

// The offsets are where the frame header's height and width fall in files that begin with the
// common application header and one quantisation table (or two, from offset 90 on).
graphics::Size LumoImageSize::jpgSizeOfHeader(std::string_view bytes)
{
    const std::size_t n = bytes.size();
    if (n < kJpgMinimumBytes)
        return {};
    if (n < kJpgHeaderBytes) {
        // The width's second byte is at index 97, so 98 bytes are the least that can be read.
        if (n < 98)
            return {};
        // A JPEG frame header stores the height before the width, so the width comes from the
        // later offset.
        return {bigEndian16(bytes, 96), bigEndian16(bytes, 94)};
    }
    if (byteAt(bytes, 21) != kDqt)
        return {};
    // A second table segment of 69 bytes pushes the frame header back: the height moves from 94 to
    // 163 and the width from 96 to 165.
    if (byteAt(bytes, 90) == kDqt)
        return {bigEndian16(bytes, 165), bigEndian16(bytes, 163)};
    return {bigEndian16(bytes, 96), bigEndian16(bytes, 94)};
}
