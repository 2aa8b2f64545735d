/*
 * Covers encoding, decoding and reshaping of still images. Two painted sources serve most tests: a
 * grainy photo for JPEG and a soft-edged icon for PNG, tint and crop. They pass through an encoder
 * or an operation and are compared by pixels, byte counts or size, where size is in points, that
 * is pixels divided by scale. Input that cannot be decoded comes back as a null image, and the
 * later tests cover declared sizes past the limits, pictures made through foundation, and scales
 * taken from file names.
 */
#include "platform/graphics/Image.h"
#include "platform/graphics/BitmapContext.h"
#include "tests/support/AppTest.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace graphics;

namespace {

// A photo-like picture: smooth shading with grain, so JPEG size depends on the quality.
Image photo(int width, int height)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525 + 1013904223;
            // The top five bits give 0 to 31, shifted to -16 to 15. With the fixed seed the same
            // grain appears on every run.
            int grain = static_cast<int>(seed >> 27) - 16;
            // Offset of the pixel's first byte: rows above times width, plus x, times four
            // channels.
            auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            auto clamp = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); };
            rgba[at] = clamp(128 + 100 * std::sin(x / 40.0) + grain);
            rgba[at + 1] = clamp(128 + 100 * std::cos(y / 30.0) + grain);
            rgba[at + 2] = clamp(128 + 60 * std::sin((x + y) / 25.0) - grain);
            rgba[at + 3] = 255;
        }
    }
    return Image::fromRgba(width, height, rgba);
}

// A round icon: opaque disc, soft edge, transparent corners, in grey shades.
Image icon(int side)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    double r = side / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Measured from the middle of the pixel, hence the 0.5, so the disc is symmetric for
            // odd and even sides.
            double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
            auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 4;
            rgba[at] = rgba[at + 1] = rgba[at + 2] = static_cast<std::uint8_t>(40 + x);
            // Alpha falls from 255 to 0 over the outer 4 pixels or so (255 / 64), and the clamp
            // makes the inside opaque and the corners empty.
            rgba[at + 3] = static_cast<std::uint8_t>(std::clamp((r - d) * 64, 0.0, 255.0));
        }
    }
    return Image::fromRgba(side, side, rgba);
}

TEST(ImageTest, JpegReencodedWithinAByteBudget)
{
    Bytes original = photo(1280, 960).jpegData(1.0);
    // The original must exceed the budget, or the re-encoding below would have nothing to do.
    ASSERT_GT(original.size(), 204800u);
    Image decoded = Image::decode(original);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(Image::detectFormat(original), ImageFormat::Jpeg);
    EXPECT_EQ(decoded.size(), (Size{1280, 960}));

    Bytes within = decoded.jpegDataWithin(204800);
    EXPECT_LE(within.size(), 204800u);
    Image again = Image::decode(within);
    ASSERT_FALSE(again.isNull());
    // The bytes are saved through quality alone; the pixel dimensions stay.
    EXPECT_EQ(again.pixelWidth(), 1280);
    EXPECT_EQ(again.pixelHeight(), 960);
    // Lower quality gives fewer bytes; quality is clamped to 0.1 ... 1.
    EXPECT_LT(decoded.jpegData(0.3).size(), decoded.jpegData(0.9).size());
    EXPECT_EQ(decoded.jpegData(0).size(), decoded.jpegData(0.1).size());
    // When even quality 0.1 is too long, that is what comes back.
    Bytes smallest = decoded.jpegDataWithin(100);
    EXPECT_EQ(smallest, decoded.jpegData(0.1));
    // Downscaling to a longer side of 640 before the upload.
    Image scaled = decoded.resized({640, 480});
    EXPECT_EQ(scaled.pixelWidth(), 640);
    EXPECT_EQ(scaled.pixelHeight(), 480);
    EXPECT_LT(scaled.jpegData(1.0).size(), original.size());
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel)
{
    // The odd side makes the size at scale 2 a fraction: 37 / 2 = 18.5 points, not rounded.
    Image source = icon(37);
    Bytes png = source.pngData();
    EXPECT_EQ(Image::detectFormat(png), ImageFormat::Png);
    Image back = Image::decode(png, 2);
    ASSERT_FALSE(back.isNull());
    // The scale given to decode changes the size in points and leaves the pixels alone.
    EXPECT_TRUE(back.samePixels(source));
    EXPECT_TRUE(back.hasAlpha());
    EXPECT_EQ(back.scale(), 2);
    EXPECT_EQ(back.size(), (Size{18.5, 18.5}));
}

TEST(ImageTest, TintKeepsTheAlphaMask)
{
    Image source = icon(24);
    // The hex digits are the red, green and blue bytes: 21, 139, 224.
    Color theme = Color::fromHex("0x158be0");
    Image tinted = source.tinted(theme);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            Color before = source.pixelAt(x, y);
            Color after = tinted.pixelAt(x, y);
            ASSERT_EQ(after.alpha, before.alpha) << x << "," << y;
            // A fully transparent pixel has no colour worth comparing, so it is checked for alpha
            // alone.
            if (after.alpha > 0) {
                ASSERT_EQ(after.withAlpha(1), theme) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(tinted.pixelAt(0, 0).alpha, 0);
    EXPECT_EQ(tinted.pixelAt(12, 12).alpha, 1);
}

TEST(ImageTest, FillCropAndScale)
{
    Image fill = Image::filled(Color::rgb(21, 139, 224));
    EXPECT_EQ(fill.pixelWidth(), 1);
    EXPECT_EQ(fill.pixelAt(0, 0), Color::rgb(21, 139, 224));
    // Crops work on the pixel grid, whatever the scale, and are cut to the image.
    Image picture = icon(40).withScale(2);
    // The rectangle is in pixels although the image has scale 2. It asks for x 30 to 50 of a
    // picture 40 wide, so 10 columns are left.
    Image part = picture.cropped({30, 10, 20, 5});
    EXPECT_EQ(part.pixelWidth(), 10);
    EXPECT_EQ(part.pixelHeight(), 5);
    EXPECT_EQ(part.scale(), 2);
    EXPECT_EQ(part.pixelAt(0, 0), picture.pixelAt(30, 10));
    // Entirely outside the picture: the crop is null, not an image of zero size with a scale.
    EXPECT_TRUE(picture.cropped({50, 50, 5, 5}).isNull());
    // A centred square.
    Image wide = photo(60, 40);
    Image square = wide.cropped({(60 - 40) / 2.0, 0, 40, 40});
    EXPECT_EQ(square.pixelAt(0, 0), wide.pixelAt(10, 0));
    Image resized = picture.resized({10, 10}, 3);
    // 10 points at scale 3 make 30 pixels.
    EXPECT_EQ(resized.pixelWidth(), 30);
    EXPECT_EQ(resized.size(), (Size{10, 10}));
}

TEST(ImageTest, JpegDropsAlphaOverBlack)
{
    Image half = Image::filled(Color::white().withAlpha(0), {4, 4});
    Image decoded = Image::decode(half.jpegData(1.0));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_FALSE(decoded.hasAlpha());
    // The hidden white must not come through: at zero alpha the black background is all that
    // shows. The margin of 0.05 allows for lossy coding.
    EXPECT_LT(decoded.pixelAt(1, 1).red, 0.05);
}

TEST(ImageTest, DecodesGifAndRejectsBrokenBytes)
{
    // A 1 x 1 GIF whose one pixel is red.
    const std::uint8_t gif[]
        = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
            0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    EXPECT_EQ(Image::detectFormat(gif), ImageFormat::Gif);
    Image image = Image::decode(std::span(gif));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelAt(0, 0).withAlpha(1), Color::rgb(255, 0, 0));

    EXPECT_TRUE(Image::decode(std::string_view("not an image")).isNull());
    Bytes png = icon(16).pngData();
    png.resize(png.size() / 2);
    // Half a PNG is refused outright; no partly drawn picture comes back.
    EXPECT_TRUE(Image::decode(png).isNull());
    Image none;
    EXPECT_TRUE(none.pngData().empty());
    EXPECT_EQ(none.size(), (Size{0, 0}));
}

// A header may claim any size: past the limits the picture is refused before the decoder takes
// memory for it (65535 x 65535 would be 17 GB), in every format; within them it decodes.
TEST(ImageTest, PicturesDeclaringMoreThanTheLimitsAreRefusedUndecoded)
{
    // Renews the checksum after the header was changed. With a stale one a decoder could refuse
    // the file for that reason, and the test would say nothing about the size limits.
    const auto withCrc = [](Bytes png) {
        // The IHDR chunk's checksum covers its type and data (bytes 12 to 28).
        const auto crc = crc32(0, png.data() + 12, 17);
        for (int i = 0; i < 4; ++i)
            png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        return png;
    };
    const auto pngClaiming = [&](std::uint32_t width, std::uint32_t height) {
        Bytes png = Image::filled(Color::black(), {2, 2}).pngData();
        for (int i = 0; i < 4; ++i) {
            // Width starts at byte 16 and height at byte 20, both highest byte first: 10001
            // becomes 00 00 27 11.
            png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
            png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
        }
        return withCrc(png);
    };
    Bytes gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    Bytes jpeg = Image::filled(Color::black(), {8, 8}).jpegData(0.8);
    // Looks for the baseline frame header, starting after the two-byte start marker. The bound
    // keeps the nine bytes that are read and overwritten inside the data.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Marker, length and precision take five bytes; the next four are height and width,
            // which 0xFF turns into 65535 each.
            std::fill(jpeg.begin() + static_cast<long>(i) + 5, jpeg.begin() + static_cast<long>(i) + 9, 0xFF);
            break;
        }
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The cases hit different limits: 10001 x 1 fails on its side alone, while 8000 x 8000 has
    // allowed sides but 64 million pixels.
    const Case refused[] = {
        {"PNG 65535 x 65535", pngClaiming(65535, 65535)},
        {"PNG wider than the side limit", pngClaiming(10'001, 1)},
        {"PNG past the pixel limit", pngClaiming(8'000, 8'000)},
        {"PNG of no pixels", pngClaiming(0, 5)},
        {"GIF 65535 x 65535", gif},
        {"JPEG 65535 x 65535", jpeg},
    };
    for (const auto& [name, bytes] : refused)
        EXPECT_TRUE(Image::decode(bytes).isNull()) << name;

    // The side limit is inclusive: 10000 passes where 10001 was refused above.
    const Image wide = Image::decode(Image::filled(Color::black(), {10'000, 1}).pngData());
    EXPECT_EQ(wide.size(), (Size{10'000, 1})) << "a picture at the side limit decodes";
}

// Foundation makes stored and archived pictures through the decoder graphics installs at start-up.
TEST(ImageTest, StoredBytesComeBackAsGraphicsImagesOrAsTheirBytes)
{
    Image source = icon(16);
    Bytes cutShort = source.pngData();
    cutShort.resize(cutShort.size() / 2);
    struct Case {
        const char* what;
        Bytes bytes;
        bool drawable;
    };
    const Case cases[] = {
        {"PNG", source.pngData(), true},
        {"JPEG", photo(8, 8).jpegData(0.8), true},
        {"PNG cut short", cutShort, false},
        {"not a picture", Bytes{'n', 'o', 'p', 'e'}, false},
    };
    for (const Case& c : cases) {
        auto made = foundation::Image::fromData(c.bytes);
        ASSERT_TRUE(made) << c.what;
        // The cast tells the two outcomes apart: bytes that decode arrive as a graphics image,
        // others as a different foundation image that just holds them.
        auto image = std::dynamic_pointer_cast<Image>(made);
        EXPECT_EQ(bool(image), c.drawable) << c.what;
        if (image) {
            // No scale is given on this path, so points and pixels are equal.
            EXPECT_EQ(image->size(), (Size{double(image->pixelWidth()), double(image->pixelHeight())})) << c.what;
            // Holds for the JPEG case as well: a drawable image is encoded anew as PNG, whatever
            // it was read from.
            EXPECT_EQ(Image::detectFormat(made->pngData()), ImageFormat::Png) << c.what;
        } else {
            EXPECT_EQ(made->pngData(), c.bytes) << c.what << ": kept as they were";
        }
    }
    auto back = std::dynamic_pointer_cast<Image>(foundation::Image::fromData(source.pngData()));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->samePixels(source));
    EXPECT_FALSE(foundation::Image::fromData({})) << "no bytes, no picture";
}

// Adds nothing of its own; the test uses the home() directory from AppTest for its files.
class ImageFileTest : public testsupport::AppTest { };

TEST_F(ImageFileTest, FilesCarryTheirScaleInTheName)
{
    Image source = icon(30);
    ASSERT_TRUE(source.writePng(home() / "tab_icon@3x.png"));
    // The same pixels under a name without a suffix, which must load at scale 1.
    ASSERT_TRUE(source.writePng(home() / "tab_icon.png"));
    Image three = Image::fromFile(home() / "tab_icon@3x.png");
    EXPECT_EQ(three.scale(), 3);
    // 30 pixels at "@3x" are 10 points.
    EXPECT_EQ(three.size(), (Size{10, 10}));
    EXPECT_TRUE(three.samePixels(source));
    EXPECT_EQ(Image::fromFile(home() / "tab_icon.png").scale(), 1);
    EXPECT_TRUE(Image::fromFile(home() / "missing.png").isNull());
}

} // namespace
