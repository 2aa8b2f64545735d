/*
 * Tests writing and reading of animated GIFs. Frames made from pixel functions go through
 * encodeGif and back through decodeFrames, and are compared pixel by pixel with their durations.
 * For streams the encoder does not produce, a small builder puts the bytes together by hand:
 * screen and palette first, then for each frame an optional control block and the image data, and
 * the trailer last. The remaining tests feed oversized, truncated or non-GIF input and load frames
 * from files.
 */
#include "platform/graphics/GifEncoder.h"
#include "platform/graphics/Image.h"
#include "tests/support/AppTest.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace graphics;

namespace {

// RGBA pixels from a function of (x, y).
template <class Paint>
Image gifPicture(int width, int height, Paint paint)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<std::uint8_t, 4> p = paint(x, y);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    }
    return Image::fromRgba(width, height, rgba);
}

// Hand-made GIF streams, to reach what our encoder never writes (offsets, disposals, interlace).
class GifBuilder {
public:
    // A screen with a global palette of four colours.
    GifBuilder(int width, int height, std::vector<std::array<std::uint8_t, 3>> palette)
    {
        bytes = {'G', 'I', 'F', '8', '9', 'a'};
        word(width);
        word(height);
        // The top bit of 0x81 announces the global table and the low bits give its length. The
        // palette must therefore hold exactly four colours, or a reader would take the wrong bytes
        // for the first block.
        bytes.insert(bytes.end(), {0x81, 0, 0}); // global table of 2^(1+1) entries
        for (const auto& c : palette)
            bytes.insert(bytes.end(), c.begin(), c.end());
    }
    // Applies to the frame written next, so it has to be called right before it. Disposal sits
    // from bit 2 up, bit 0 says whether the transparent index counts, and the delay is in
    // hundredths of a second.
    GifBuilder& control(int disposal, int delay, std::optional<int> transparent)
    {
        bytes.insert(bytes.end(), {0x21, 0xF9, 4, std::uint8_t(disposal << 2 | (transparent ? 1 : 0))});
        word(delay);
        bytes.insert(bytes.end(), {std::uint8_t(transparent.value_or(0)), 0});
        return *this;
    }
    // The indices as literal 3-bit codes, a clear code every two so the width never grows.
    GifBuilder& frame(int left, int top, int width, int height, const std::vector<int>& indices, bool interlaced = false)
    {
        bytes.push_back(0x2C);
        word(left);
        word(top);
        word(width);
        word(height);
        bytes.push_back(interlaced ? 0x40 : 0);
        // A minimum code size of 2 makes codes 0 to 3 the colours, 4 the clear code and 5 the end
        // code, read at 3 bits to begin with.
        bytes.push_back(2);
        std::vector<int> codes;
        // A decoder adds a table entry for each code after the first since a clear. Two indices
        // add just entry 6; going on would fill entry 7 and widen the codes to 4 bits. Indices 0,
        // 1, 2 become 4 0 1 4 2 5.
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (i % 2 == 0)
                codes.push_back(4);
            codes.push_back(indices[i]);
        }
        codes.push_back(5);
        std::vector<std::uint8_t> packed;
        std::uint32_t bits = 0;
        int count = 0;
        // Codes are packed from the lowest bit up. A single index 0 gives codes 4, 0, 5, which is
        // 4 + (5 << 6) = 0x144, stored as 0x44 and 0x01.
        for (int code : codes) {
            bits |= std::uint32_t(code) << count;
            count += 3;
            while (count >= 8) {
                packed.push_back(std::uint8_t(bits));
                bits >>= 8;
                count -= 8;
            }
        }
        // The last bits seldom fill a byte; without this step part of the end code would be lost.
        if (count)
            packed.push_back(std::uint8_t(bits));
        // All data goes into one sub-block whose length is a single byte, so it must not pass 255
        // bytes. That allows at most 452 indices in a frame.
        bytes.push_back(std::uint8_t(packed.size()));
        bytes.insert(bytes.end(), packed.begin(), packed.end());
        bytes.push_back(0);
        return *this;
    }
    // Writes the trailer and hands out the stream. Call it once, after the last frame, since a
    // second call would append another trailer.
    Bytes end()
    {
        bytes.push_back(0x3B);
        return bytes;
    }

    Bytes bytes;

private:
    // Sixteen bits, low byte first: 258 is written as 2, 1. The value must lie within 0 to 65535.
    void word(int value)
    {
        bytes.push_back(std::uint8_t(value & 0xFF));
        bytes.push_back(std::uint8_t(value >> 8));
    }
};

const std::array<std::uint8_t, 3> kGifRed{255, 0, 0}, kGifGreen{0, 255, 0}, kGifBlue{0, 0, 255}, kGifWhite{255, 255, 255};

// Turns a row into one letter per pixel so that expected pictures can be written as strings. Alpha
// is tested first, so the colour stored behind a transparent pixel does not matter, and an
// unexpected colour shows as "?".
std::string gifRow(const Image& image, int y)
{
    std::string row;
    for (int x = 0; x < image.pixelWidth(); ++x) {
        const Color c = image.pixelAt(x, y);
        row += c.alpha == 0 ? '.' : c == Color::rgb(255, 0, 0) ? 'R' : c == Color::rgb(0, 255, 0) ? 'G'
            : c == Color::rgb(0, 0, 255)                       ? 'B'
            : c == Color::rgb(255, 255, 255)                   ? 'W'
                                                               : '?';
    }
    return row;
}

TEST(GifFramesTest, EncodedFramesComeBackAsWritten)
{
    const std::vector<Image::Frame> frames = {
        {gifPicture(8, 6, [](int x, int y) { return std::array<std::uint8_t, 4>{std::uint8_t(x * 30), std::uint8_t(y * 40), 7, 255}; }), 0.1},
        {gifPicture(8, 6, [](int x, int y) {
             // Opaque where x + y divides by 3, transparent elsewhere, so the frame tests
             // transparency after a fully opaque one.
             return (x + y) % 3 ? std::array<std::uint8_t, 4>{0, 0, 0, 0} : std::array<std::uint8_t, 4>{200, 10, 10, 255};
         }), 0.25},
        {gifPicture(8, 6, [](int, int) { return std::array<std::uint8_t, 4>{1, 2, 3, 255}; }), 1.5},
    };
    const Bytes gif = encodeGif(frames, 3);
    ASSERT_FALSE(gif.empty());
    EXPECT_EQ(Image::detectFormat(gif), ImageFormat::Gif);

    const auto decoded = Image::decodeFrames(gif, 2);
    ASSERT_EQ(decoded.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(decoded[i].image.samePixels(frames[i].image)) << "transparent pixels stay transparent";
        // 0.1, 0.25 and 1.5 seconds are whole hundredths, the unit GIF stores, so nothing is lost
        // to rounding.
        EXPECT_NEAR(decoded[i].duration, frames[i].duration, 1e-9);
        EXPECT_EQ(decoded[i].image.scale(), 2);
    }
    EXPECT_TRUE(Image::decode(gif).samePixels(frames[0].image)) << "another decoder reads the first frame alike";

    // The application block that makes a GIF loop: its name, a 3-byte sub-block with id 1 and the
    // count 3 low byte first, then the terminator. The count is the second argument given to
    // encodeGif.
    static constexpr std::uint8_t loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 3, 0, 0};
    EXPECT_NE(std::search(gif.begin(), gif.end(), std::begin(loop), std::end(loop)), gif.end());

    EXPECT_TRUE(encodeGif({}).empty());
    // A list whose one picture is null gives no bytes, just as an empty list does.
    EXPECT_TRUE(encodeGif({{Image(), 1}}).empty());
}

TEST(GifFramesTest, ManyColoursAndLongCodeStreams)
{
    // 160 x 160 pixels of noise over 256 colours overflow the code table several times; a smooth
    // picture of thousands of colours is brought down to a palette of its closest shades.
    std::uint32_t seed = 7;
    const Image noise = gifPicture(160, 160, [&](int, int) {
        // The fixed seed gives the same noise on every run. The product wraps at 32 bits, and all
        // three channels derive from the top byte, so there are at most 256 colours and the
        // palette can hold them exactly.
        seed = seed * 1664525 + 1013904223;
        const auto v = std::uint8_t(seed >> 24);
        return std::array<std::uint8_t, 4>{v, std::uint8_t(255 - v), std::uint8_t(v / 2), 255};
    });
    const Image smooth = gifPicture(160, 160, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(x * 255 / 159), std::uint8_t(y * 255 / 159), std::uint8_t((x + y) / 2), 255};
    });
    const Bytes gif = encodeGif({{noise, 0.05}, {smooth, 0.05}});
    const auto decoded = Image::decodeFrames(gif);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_TRUE(decoded[0].image.samePixels(noise));
    EXPECT_TRUE(Image::decode(gif).samePixels(noise)) << "the code widths and clears agree with another decoder";

    double worst = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
            const Color a = decoded[1].image.pixelAt(x, y), b = smooth.pixelAt(x, y);
            // Keeps the largest difference found in any channel of any pixel, so a single badly
            // matched shade is enough to fail.
            worst = std::max({worst, std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
        }
    }
    EXPECT_LT(worst, 20 / 255.0) << "reduced colours stay close";
}

TEST(GifFramesTest, FramesAreComposedWithOffsetsTransparencyAndDisposal)
{
    GifBuilder gif(4, 2, {kGifRed, kGifGreen, kGifBlue, kGifWhite});
    // Disposal 1 leaves the red picture in place for the next frame, and a delay of 10 becomes 0.1
    // seconds.
    gif.control(1, 10, std::nullopt).frame(0, 0, 4, 2, {0, 0, 0, 0, 0, 0, 0, 0});
    // Index 3 is the transparent one here: x 1 turns green, and x 2 lets the red through instead
    // of turning white, giving RGRR.
    gif.control(3, 20, 3).frame(1, 0, 2, 1, {1, 3}); // restored to the frame before afterwards
    gif.control(2, 0, std::nullopt).frame(0, 1, 1, 1, {2}); // cleared afterwards
    // Starts at x 3 on a screen 4 wide, so one of its two pixels shows. The blue pixel at the
    // lower left is already cleared, hence ".RRG".
    gif.frame(3, 1, 2, 1, {1, 1});                          // no control; runs off the screen
    const auto frames = Image::decodeFrames(gif.end());
    ASSERT_EQ(frames.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"RRRR", "RRRR"}, {"RGRR", "RRRR"}, {"RRRR", "BRRR"}, {"RRRR", ".RRG"}};
    const double delays[] = {0.1, 0.2, 0, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gifRow(frames[i].image, 0), expected[i].first);
        EXPECT_EQ(gifRow(frames[i].image, 1), expected[i].second);
        EXPECT_DOUBLE_EQ(frames[i].duration, delays[i]);
    }

    // Interlaced rows arrive in the order 0, 4, 2, 1, 3.
    GifBuilder interlaced(1, 5, {kGifRed, kGifGreen, kGifBlue, kGifWhite});
    interlaced.frame(0, 0, 1, 5, {0, 1, 2, 3, 0}, true);
    const auto rows = Image::decodeFrames(interlaced.end());
    ASSERT_EQ(rows.size(), 1u);
    std::string column;
    for (int y = 0; y < 5; ++y)
        column += gifRow(rows[0].image, y);
    // Index 0 goes to row 0, 1 to row 4, 2 to row 2, 3 to row 1 and the last 0 to row 3. Read from
    // the top that is R, W, B, R, G.
    EXPECT_EQ(column, "RWBRG");
}

TEST(GifFramesTest, HostileAndBrokenInput)
{
    // Far more frames than any animation: reading stops at the cap of a thousand.
    constexpr std::size_t frameCap = 1000;
    GifBuilder many(1, 1, {kGifRed, kGifGreen, kGifBlue, kGifWhite});
    for (std::size_t i = 0; i < frameCap + 200; ++i)
        many.frame(0, 0, 1, 1, {int(i % 4)});
    EXPECT_EQ(Image::decodeFrames(many.end()).size(), frameCap);

    // A frame claiming 65535 x 65535 pixels on a small screen is refused before it is decoded.
    GifBuilder huge(2, 2, {kGifRed, kGifGreen, kGifBlue, kGifWhite});
    huge.frame(0, 0, 2, 2, {1, 1, 1, 1}).frame(0, 0, 0xFFFF, 0xFFFF, {0, 0});
    // The good frame before the refused one is still returned.
    EXPECT_EQ(Image::decodeFrames(huge.end()).size(), 1u);

    // A screen past the picture limits gives nothing.
    GifBuilder wide(0xFFFF, 0xFFFF, {kGifRed, kGifGreen, kGifBlue, kGifWhite});
    EXPECT_TRUE(Image::decodeFrames(wide.frame(0, 0, 1, 1, {0}).end()).empty());

    // Cut short: the frames before the cut stay; a cut header or junk give none.
    const Bytes good = encodeGif({{Image::filled(Color::rgb(0, 255, 0), {3, 3}), 0.1},
        {Image::filled(Color::rgb(0, 0, 255), {3, 3}), 0.1}});
    const auto whole = Image::decodeFrames(good);
    ASSERT_EQ(whole.size(), 2u);
    // The cut takes the trailer and the bytes before it. The test leaves open whether a second
    // frame comes back, but the first must be unharmed.
    const Bytes cut(good.begin(), good.end() - 12);
    const auto partial = Image::decodeFrames(cut);
    ASSERT_GE(partial.size(), 1u);
    EXPECT_TRUE(partial[0].image.samePixels(whole[0].image));
    // Nine bytes end inside the 13-byte header: 6 of signature and 7 of screen description.
    EXPECT_TRUE(Image::decodeFrames(Bytes(good.begin(), good.begin() + 9)).empty());
    EXPECT_TRUE(Image::decodeFrames(foundation::bytesOf("not a picture at all")).empty());
}

// Runs its test within AppTest's set-up and adds nothing to it.
class GifFramesFileTest : public testsupport::AppTest {};

TEST_F(GifFramesFileTest, OtherPicturesAreOneFrameAndFileNamesGiveTheScale)
{
    const Image still = Image::filled(Color::rgb(10, 20, 30), {4, 2});
    const auto png = Image::decodeFrames(still.pngData());
    ASSERT_EQ(png.size(), 1u);
    EXPECT_TRUE(png[0].image.samePixels(still));
    EXPECT_EQ(png[0].duration, 0);

    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("gif-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const Bytes gif = encodeGif({{still, 0.5}, {still, 0.5}});
    {
        // The inner block closes the stream, so the bytes are on disk before the file is read
        // back.
        std::ofstream out(folder / "spinner@2x.gif", std::ios::binary);
        out.write(reinterpret_cast<const char*>(gif.data()), std::streamsize(gif.size()));
    }
    const auto frames = Image::framesFromFile(folder / "spinner@2x.gif");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].image.scale(), 2);
    // The "@2x" in the name sets scale 2, so 4 x 2 pixels measure 2 x 1 points.
    EXPECT_EQ(frames[1].image.size(), Size(2, 1));
    EXPECT_TRUE(Image::framesFromFile(folder / "missing.gif").empty());
    std::filesystem::remove_all(folder);
}

} // namespace
