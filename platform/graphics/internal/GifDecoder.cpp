/*
 * Walks the blocks of a GIF from front to back and paints each picture onto one canvas of the size
 * of the logical screen, which is then turned into a frame. A control block read on the way sets
 * the delay, transparency and disposal of the next picture only. The disposal of a picture is put
 * off until the next one has been read, since it must not show in its own frame. Damaged or
 * oversized input ends the loop, and the frames made up to then are returned.
 */
#include "platform/graphics/internal/GifDecoder.h"

#include <algorithm>
#include <array>
#include <optional>

namespace graphics::gif {
namespace {

// Reads bytes front to back; every read past the end fails softly.
class GifReader {
public:
    explicit GifReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ >= bytes_.size(); }
    std::optional<std::uint8_t> byte()
    {
        if (atEnd())
            return std::nullopt;
        return bytes_[at_++];
    }
    std::optional<int> word()
    {
        if (at_ + 2 > bytes_.size())
            return std::nullopt;
        // The low byte comes first: 0x2C 0x01 gives 44 + 256 = 300.
        const int value = bytes_[at_] | bytes_[at_ + 1] << 8;
        at_ += 2;
        return value;
    }
    std::optional<std::span<const std::uint8_t>> take(std::size_t count)
    {
        if (at_ + count > bytes_.size())
            return std::nullopt;
        auto part = bytes_.subspan(at_, count);
        at_ += count;
        return part;
    }
    // The data sub-blocks up to the terminator, joined (or what there is before a cut).
    std::vector<std::uint8_t> subBlocks()
    {
        std::vector<std::uint8_t> data;
        while (auto length = byte()) {
            if (*length == 0)
                break;
            // A block that claims more bytes than are left gives what there is, so a cut file
            // still yields part of its picture.
            const std::size_t n = std::min<std::size_t>(*length, bytes_.size() - at_);
            data.insert(data.end(), bytes_.begin() + std::ptrdiff_t(at_), bytes_.begin() + std::ptrdiff_t(at_ + n));
            at_ += n;
        }
        return data;
    }
    void skipSubBlocks()
    {
        while (auto length = byte()) {
            if (*length == 0)
                break;
            at_ = std::min(bytes_.size(), at_ + *length);
        }
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

using GifPalette = std::vector<std::array<std::uint8_t, 3>>;

std::optional<GifPalette> readPalette(GifReader& reader, std::uint8_t packed)
{
    // The low three bits give the size: 0 means 2 colours, 7 means 256. Each colour takes three
    // bytes.
    const std::size_t entries = std::size_t{2} << (packed & 7);
    auto raw = reader.take(entries * 3);
    if (!raw)
        return std::nullopt;
    GifPalette palette(entries);
    for (std::size_t i = 0; i < entries; ++i)
        palette[i] = {(*raw)[3 * i], (*raw)[3 * i + 1], (*raw)[3 * i + 2]};
    return palette;
}

// LZW-decodes up to `count` colour indices; a short or broken stream leaves the rest unset
// (marked by `unset`, which no index reaches since indices are bytes and unset is 256).
std::vector<std::uint16_t> decodeIndices(std::span<const std::uint8_t> data, int minCodeSize, std::size_t count)
{
    constexpr std::uint16_t unset = 256;
    constexpr int kMaxCodes = 4096;
    std::vector<std::uint16_t> out;
    out.reserve(count);
    // With a minCodeSize of 8, codes 0 to 255 are colours, 256 clears the table, 257 ends the
    // data, 258 is the first free code, and codes start 9 bits wide.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{};
    std::array<std::uint8_t, kMaxCodes> first{};
    std::array<std::uint8_t, kMaxCodes + 1> stack{};
    for (int i = 0; i < clear; ++i) {
        suffix[std::size_t(i)] = std::uint8_t(i);
        first[std::size_t(i)] = std::uint8_t(i);
    }
    int codeSize = minCodeSize + 1;
    int available = clear + 2;
    int previous = -1;
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t at = 0;
    while (out.size() < count) {
        // Codes are packed from the lowest bit up, so a new byte goes above the bits still
        // waiting.
        while (bitCount < codeSize && at < data.size()) {
            bits |= std::uint32_t(data[at++]) << bitCount;
            bitCount += 8;
        }
        // The data ran out in the middle of a code.
        if (bitCount < codeSize)
            break;
        const int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            available = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        // The first code after a clear must be a plain colour. It adds no table entry, as there is
        // no earlier string to extend.
        if (previous < 0) {
            if (code >= clear)
                break;
            out.push_back(std::uint8_t(code));
            previous = code;
            continue;
        }
        int walk = code;
        std::size_t depth = 0;
        std::uint8_t head;
        if (code < available) {
            // The first index of this string completes the entry defined below, which is the
            // previous string plus this index.
            head = first[std::size_t(code)];
        } else if (code == available) {
            // The code is the very one about to be defined. With minCodeSize 2, code 1 followed by
            // code 6 (the first free one) gives 1 and then 1 1.
            head = first[std::size_t(previous)];
            stack[depth++] = head; // the string of the previous code and its own first index
            walk = previous;
        } else {
            break; // a code not yet defined: the stream is broken
        }
        // Strings are chained from their last index back to the first, so the stack turns them
        // round.
        while (walk >= clear) {
            stack[depth++] = suffix[std::size_t(walk)];
            walk = prefix[std::size_t(walk)];
        }
        stack[depth++] = std::uint8_t(walk);
        while (depth > 0 && out.size() < count)
            out.push_back(stack[--depth]);
        // A full table takes no more entries; codes stay 12 bits wide until a clear code comes.
        if (available < kMaxCodes) {
            prefix[std::size_t(available)] = std::uint16_t(previous);
            suffix[std::size_t(available)] = head;
            first[std::size_t(available)] = first[std::size_t(previous)];
            ++available;
            // Codes widen as soon as the next free one needs another bit: at 3 bits, once code 7
            // is defined and available becomes 8.
            if (available == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = code;
    }
    // The result has exactly `count` entries whatever the stream held, so the caller may index it
    // by row and column.
    out.resize(count, unset);
    return out;
}

// The row of the frame that the n-th decoded row goes to.
std::vector<int> rowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(std::size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // Each pair is a first row and a step. A height of 10 gives 0 8, 4, 2 6, 1 3 5 7 9.
    constexpr std::pair<int, int> passes[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (auto [start, step] : passes)
        for (int y = start; y < height; y += step)
            rows.push_back(y);
    return rows;
}

// The settings for the next picture; the defaults hold when no control block comes before it.
struct GifControl {
    int disposal = 0;
    std::optional<int> transparent;
    double delay = 0;
};

} // namespace

std::vector<Image::Frame> decodeFrames(std::span<const std::uint8_t> bytes, double scale)
{
    std::vector<Image::Frame> frames;
    GifReader reader(bytes);
    auto signature = reader.take(6);
    if (!signature || Image::detectFormat(*signature) != ImageFormat::Gif)
        return frames;
    const auto width = reader.word(), height = reader.word();
    const auto packed = reader.byte();
    // The two bytes skipped are the background colour index and the pixel aspect ratio, which play
    // no part here.
    if (!width || !height || !packed || !reader.take(2) || *width <= 0 || *height <= 0)
        return frames;
    // 64 bits are needed: two 16-bit sides can multiply to more than an int holds.
    const std::int64_t screenPixels = std::int64_t(*width) * *height;
    if (screenPixels > foundation::limits::kMaxImagePixels)
        return frames;
    std::optional<GifPalette> global;
    if (*packed & 0x80) {
        global = readPalette(reader, *packed);
        if (!global)
            return frames;
    }

    const std::size_t w = std::size_t(*width), h = std::size_t(*height);
    // Starts fully transparent.
    std::vector<std::uint8_t> canvas(w * h * 4, 0);
    std::vector<std::uint8_t> saved; // the canvas before a frame that restores to previous
    // Half open: x1 and y1 lie just outside.
    struct Area {
        std::size_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    std::optional<std::pair<int, Area>> pendingDisposal;
    GifControl control;
    std::int64_t composed = 0; // pixels of the frames made
    std::int64_t decoded = 0;  // colour indices decoded

    while (frames.size() < kMaxGifFrames) {
        const auto introducer = reader.byte();
        if (!introducer || *introducer == 0x3B)
            break;
        if (*introducer == 0x21) {
            const auto label = reader.byte();
            if (label && *label == 0xF9) {
                auto block = reader.subBlocks();
                // A shorter control block is passed over and leaves the settings as they were.
                if (block.size() >= 4) {
                    control.disposal = (block[0] >> 2) & 7;
                    // The delay is stored in hundredths of a second: 10 becomes 0.1.
                    control.delay = double(block[1] | block[2] << 8) / 100;
                    control.transparent = (block[0] & 1) ? std::optional<int>(block[3]) : std::nullopt;
                }
            } else {
                reader.skipSubBlocks();
            }
            continue;
        }
        if (*introducer != 0x2C)
            break; // not a block of a GIF: what came before stands
        // These declarators are evaluated from left to right, which is the order of the fields in
        // the file.
        const auto left = reader.word(), top = reader.word(), fw = reader.word(), fh = reader.word();
        const auto framePacked = reader.byte();
        if (!left || !top || !fw || !fh || !framePacked)
            break;
        std::optional<GifPalette> local;
        if (*framePacked & 0x80) {
            local = readPalette(reader, *framePacked);
            if (!local)
                break;
        }
        const std::int64_t framePixels = std::int64_t(*fw) * *fh;
        // Checked before the pixel data is read or decoded, so a huge rectangle costs nothing. The
        // frame's own area counts as well as the screen's.
        if (composed + screenPixels > kMaxGifComposedPixels || decoded + framePixels > kMaxGifComposedPixels)
            break; // the budget is spent: the frames so far stand
        const auto minCodeSize = reader.byte();
        // The upper bound keeps the first code width within 12 bits, which is what the code table
        // has room for.
        if (!minCodeSize || *minCodeSize < 1 || *minCodeSize > 11)
            break;
        // Read even when there turns out to be no palette, so that the reader stands at the next
        // block.
        const auto data = reader.subBlocks();

        // The previous frame's disposal comes first.
        if (pendingDisposal) {
            const auto& [method, area] = *pendingDisposal;
            if (method == 2) {
                // The area becomes transparent, not the background colour of the file.
                for (std::size_t y = area.y0; y < area.y1; ++y)
                    std::fill_n(canvas.begin() + std::ptrdiff_t((y * w + area.x0) * 4), (area.x1 - area.x0) * 4, 0);
            } else if (method == 3 && !saved.empty()) {
                canvas = saved;
            }
        }
        // Taken after the previous disposal and before this picture is painted, so it holds what
        // lay beneath it.
        if (control.disposal == 3)
            saved = canvas;

        // The frame's rectangle cut to the screen.
        const Area area{std::min<std::size_t>(std::size_t(*left), w), std::min<std::size_t>(std::size_t(*top), h),
            std::min<std::size_t>(std::size_t(*left) + std::size_t(*fw), w),
            std::min<std::size_t>(std::size_t(*top) + std::size_t(*fh), h)};
        // The picture's own palette goes before the global one. With neither, the canvas stays as
        // it is but still makes a frame.
        const GifPalette* palette = local ? &*local : global ? &*global : nullptr;
        if (palette && *fw > 0 && *fh > 0) {
            // Only the rows that land on the screen are worth decoding.
            const std::size_t frameWidth = std::size_t(*fw);
            const auto indices = decodeIndices(data, *minCodeSize, frameWidth * std::size_t(*fh));
            const auto rows = rowOrder(*fh, (*framePacked & 0x40) != 0);
            for (std::size_t n = 0; n < rows.size(); ++n) {
                const std::size_t y = std::size_t(*top) + std::size_t(rows[n]);
                if (y >= h)
                    continue;
                for (std::size_t x = area.x0; x < area.x1; ++x) {
                    // The indices cover the whole rectangle, columns off the screen included,
                    // hence the step of frameWidth. A rectangle starting past the right edge has
                    // x0 equal to x1, so `x - left` cannot go below zero here.
                    const std::uint16_t index = indices[n * frameWidth + (x - std::size_t(*left))];
                    // An index that was never decoded is 256, past the end of the largest palette,
                    // so such pixels keep what the canvas showed.
                    if (index >= palette->size() || (control.transparent && index == *control.transparent))
                        continue;
                    std::uint8_t* pixel = &canvas[(y * w + x) * 4];
                    const auto& colour = (*palette)[index];
                    pixel[0] = colour[0];
                    pixel[1] = colour[1];
                    pixel[2] = colour[2];
                    pixel[3] = 255;
                }
            }
        }
        // The whole canvas goes out, so a small picture appears with the earlier ones around it.
        frames.push_back({Image::fromRgba(*width, *height, canvas, scale), control.delay});
        composed += screenPixels;
        decoded += framePixels;
        pendingDisposal = std::pair{control.disposal, area};
        // Without this the delay and transparency would carry over to a picture that has no
        // control block.
        control = {};
    }
    return frames;
}

} // namespace graphics::gif
