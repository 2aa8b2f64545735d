#include "platform/graphics/GifEncoder.h"

#include "platform/graphics/internal/ImageImpl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

namespace graphics {
namespace {

using GifRgba = std::array<int, 4>;

void putGifWord(Bytes& out, int value)
{
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t((value >> 8) & 0xFF));
}

// The frame's pixels on the screen (transparent where the frame does not reach).
std::vector<GifRgba> gifScreenPixels(const Image& image, int width, int height)
{
    std::vector<GifRgba> pixels(std::size_t(width) * std::size_t(height), GifRgba{0, 0, 0, 0});
    const Image::Impl* impl = image.impl();
    if (!impl)
        return pixels;
    const int w = std::min(width, impl->width()), h = std::min(height, impl->height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = impl->rgba(x, y);
    return pixels;
}

// A frame's colours as palette indices.
struct GifIndexedFrame {
    std::vector<std::array<std::uint8_t, 3>> palette; // padded to a power of two, at least 4
    std::vector<std::uint8_t> indices;
    std::optional<int> transparent;
    int tableBits = 2; // log2 of the palette's length
};

// Exact colours when they fit; else colours share a bucket of their top bits (fewer bits until
// the buckets fit), each bucket showing the mean of its pixels.
GifIndexedFrame indexGifFrame(const std::vector<GifRgba>& pixels)
{
    GifIndexedFrame frame;
    const bool anyClear = std::any_of(pixels.begin(), pixels.end(), [](const GifRgba& p) { return p[3] == 0; });
    const std::size_t room = anyClear ? 255 : 256;
    auto keyOf = [](const GifRgba& p, int shift) {
        return std::uint32_t(p[0] >> shift) << 16 | std::uint32_t(p[1] >> shift) << 8 | std::uint32_t(p[2] >> shift);
    };
    int shift = 0;
    std::map<std::uint32_t, std::size_t> buckets;
    for (; shift < 8; ++shift) {
        buckets.clear();
        for (const auto& p : pixels)
            if (p[3] != 0)
                buckets.emplace(keyOf(p, shift), 0);
        if (buckets.size() <= room)
            break;
    }
    std::vector<std::array<double, 4>> sums(buckets.size(), {0, 0, 0, 0});
    std::size_t next = 0;
    for (auto& [key, index] : buckets)
        index = next++;
    frame.indices.resize(pixels.size());
    if (anyClear)
        frame.transparent = int(buckets.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto& p = pixels[i];
        if (p[3] == 0) {
            frame.indices[i] = std::uint8_t(*frame.transparent);
            continue;
        }
        const std::size_t index = buckets[keyOf(p, shift)];
        frame.indices[i] = std::uint8_t(index);
        auto& sum = sums[index];
        sum[0] += p[0];
        sum[1] += p[1];
        sum[2] += p[2];
        sum[3] += 1;
    }
    const std::size_t used = buckets.size() + (anyClear ? 1 : 0);
    while ((std::size_t{1} << frame.tableBits) < used)
        ++frame.tableBits;
    frame.palette.assign(std::size_t{1} << frame.tableBits, {0, 0, 0});
    for (std::size_t i = 0; i < sums.size(); ++i)
        for (int c = 0; c < 3; ++c)
            frame.palette[i][std::size_t(c)] = std::uint8_t(std::lround(sums[i][std::size_t(c)] / std::max(sums[i][3], 1.0)));
    return frame;
}

// Packs codes of growing width, low bits first.
class GifBitWriter {
public:
    void write(int code, int width)
    {
        bits_ |= std::uint32_t(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(std::uint8_t(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    Bytes finish()
    {
        if (count_ > 0)
            bytes_.push_back(std::uint8_t(bits_ & 0xFF));
        bits_ = 0;
        count_ = 0;
        return std::move(bytes_);
    }

private:
    Bytes bytes_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

// The LZW code stream of GIF: codes widen as the table grows, which a clear code restarts when
// it is full (in step with the reader, which adds its entries one code later).
Bytes compressGifIndices(const std::vector<std::uint8_t>& indices, int minCodeSize)
{
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    GifBitWriter out;
    std::unordered_map<std::uint32_t, int> table;
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    out.write(clear, codeSize);
    if (indices.empty()) {
        out.write(end, codeSize);
        return out.finish();
    }
    int prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const std::uint32_t key = std::uint32_t(prefix) << 8 | indices[i];
        if (auto known = table.find(key); known != table.end()) {
            prefix = known->second;
            continue;
        }
        out.write(prefix, codeSize);
        table.emplace(key, next++);
        if (next - 1 == (1 << codeSize) && codeSize < 12)
            ++codeSize;
        if (next == 4096) {
            out.write(clear, codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            next = clear + 2;
        }
        prefix = indices[i];
    }
    out.write(prefix, codeSize);
    // The reader adds an entry for that last code before it reads the end code.
    if (next > clear + 2 && next < 4096 && next == (1 << codeSize) && codeSize < 12)
        ++codeSize;
    out.write(end, codeSize);
    return out.finish();
}

void putGifSubBlocks(Bytes& out, const Bytes& data)
{
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        out.push_back(std::uint8_t(n));
        out.insert(out.end(), data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + n));
    }
    out.push_back(0);
}

} // namespace

Bytes encodeGif(const std::vector<Image::Frame>& frames, int loopCount)
{
    if (frames.empty() || frames.front().image.isNull())
        return {};
    const int width = frames.front().image.pixelWidth(), height = frames.front().image.pixelHeight();
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return {};

    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    putGifWord(out, width);
    putGifWord(out, height);
    out.insert(out.end(), {0, 0, 0}); // no global colour table, background 0, square pixels
    // NETSCAPE2.0 application extension: the loop count.
    static constexpr std::uint8_t netscape[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1};
    out.insert(out.end(), std::begin(netscape), std::end(netscape));
    putGifWord(out, std::clamp(loopCount, 0, 0xFFFF));
    out.push_back(0);

    for (const auto& frame : frames) {
        const GifIndexedFrame indexed = indexGifFrame(gifScreenPixels(frame.image, width, height));
        // Graphic control: dispose to background, so each frame stands alone.
        const int delay = int(std::clamp(std::lround(frame.duration * 100), 0L, 0xFFFFL));
        out.insert(out.end(), {0x21, 0xF9, 4, std::uint8_t(2 << 2 | (indexed.transparent ? 1 : 0))});
        putGifWord(out, delay);
        out.push_back(std::uint8_t(indexed.transparent.value_or(0)));
        out.push_back(0);
        // Image descriptor with its local colour table.
        out.push_back(0x2C);
        putGifWord(out, 0);
        putGifWord(out, 0);
        putGifWord(out, width);
        putGifWord(out, height);
        out.push_back(std::uint8_t(0x80 | (indexed.tableBits - 1)));
        for (const auto& colour : indexed.palette)
            out.insert(out.end(), colour.begin(), colour.end());
        const int minCodeSize = std::max(indexed.tableBits, 2);
        out.push_back(std::uint8_t(minCodeSize));
        putGifSubBlocks(out, compressGifIndices(indexed.indices, minCodeSize));
    }
    out.push_back(0x3B);
    return out;
}

} // namespace graphics
