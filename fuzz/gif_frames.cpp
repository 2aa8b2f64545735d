// Picture bytes (animated GIFs above all) through the frame reader that image views animate.
//
// Holds: at most a thousand frames, all the size of the first, none null, no negative duration;
// a GIF's frames written again by our GIF writer read back the same when each fits one palette
// (no partial alpha comes out of a GIF; frames composed from several palettes may have more
// colours, which the writer reduces).
#include "fuzz/FuzzSupport.h"

#include "platform/graphics/GifEncoder.h"
#include "platform/graphics/Image.h"

#include <span>
#include <unordered_set>

namespace {

// The round trip costs an encode and a decode; pictures past this many pixels in all skip it.
constexpr long long kGifRoundTripPixels = 1 << 20;

// The frame's colours fit one GIF palette: 256 entries, one of them for transparency if needed.
bool fitsOnePalette(const graphics::Image& image)
{
    std::unordered_set<std::uint32_t> colours;
    bool clear = false;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const auto colour = image.pixelAt(x, y);
            if (colour.alpha == 0)
                clear = true;
            else
                colours.insert(colour.rgbValue());
        }
    }
    return colours.size() + (clear ? 1 : 0) <= 256;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const auto frames = graphics::Image::decodeFrames(bytes);
    FUZZ_CHECK(frames.size() <= 1000);
    if (frames.empty())
        return 0;
    const int width = frames.front().image.pixelWidth(), height = frames.front().image.pixelHeight();
    for (const auto& frame : frames) {
        FUZZ_CHECK(!frame.image.isNull());
        FUZZ_CHECK(frame.image.pixelWidth() == width && frame.image.pixelHeight() == height);
        FUZZ_CHECK(frame.duration >= 0);
    }
    if (graphics::Image::detectFormat(bytes) != graphics::ImageFormat::Gif
        || static_cast<long long>(width) * height * static_cast<long long>(frames.size()) > kGifRoundTripPixels)
        return 0;

    const auto again = graphics::Image::decodeFrames(graphics::encodeGif(frames));
    FUZZ_CHECK(again.size() == frames.size());
    for (std::size_t i = 0; i < frames.size() && i < again.size(); ++i) {
        FUZZ_CHECK(again[i].duration == frames[i].duration);
        if (fitsOnePalette(frames[i].image))
            FUZZ_CHECK(again[i].image.samePixels(frames[i].image));
    }
    return 0;
}
