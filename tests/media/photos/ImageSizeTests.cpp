// Remote picture sizes: the header bytes asked for by extension, the readers of each format,
// the full download when a server ignores "Range", and the cache that saves a second download.
#include "media/photos/LumoImageSize.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/net/ImageLoader.h"
#include "tests/support/AppTest.h"
#include "tests/support/fakeservice/FakeService.h"

#include <gmock/gmock.h>

using testsupport::FakeService;
using testsupport::Reply;

namespace {

// Checks how the width and height of a remote picture are found with as little traffic as
// possible. The builders make bodies whose size fields hold chosen numbers, a fake service serves
// them, and the tests ask LumoImageSize for the size by address. The service's request log then
// tells the two paths apart: an entry with a "Range" value is a header request, an empty one is a
// full download. The image loader is shared by the whole program, so the fixture empties it before
// a test starts.
std::string pngOf(int width, int height)
{
    graphics::BitmapContext context({static_cast<double>(width), static_cast<double>(height)});
    context.setFillColor(graphics::Color::rgb(30, 140, 220));
    context.fillRect({0, 0, static_cast<double>(width), static_cast<double>(height)});
    const auto bytes = context.pngData();
    return {bytes.begin(), bytes.end()};
}

// A one-pixel GIF whose logical screen is width x height.
std::string gifOf(unsigned width, unsigned height)
{
    std::string bytes = "GIF89a";
    // GIF stores these numbers low byte first, right after the six signature bytes, so they fill
    // offsets 6 to 9. A width of 40000 is 0x9C40 and goes out as 0x40, 0x9C.
    for (unsigned v : {width, height}) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    }
    const unsigned char rest[] = {0x80, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // The length is passed because the array holds zero bytes; appending it as a C string would
    // stop at the second byte.
    bytes.append(reinterpret_cast<const char*>(rest), sizeof rest);
    return bytes;
}

// A body of n bytes with 16-bit big-endian numbers put at the offsets.
std::string bodyWith(std::size_t n, std::initializer_list<std::pair<std::size_t, unsigned>> numbers,
    std::initializer_list<std::size_t> markers = {})
{
    // The filler is neither zero nor 0xDB, so an untouched offset cannot pass for a marker or for
    // an empty number.
    std::string body(n, '\x11');
    // A number takes two bytes, high one first: 300 is 0x012C and becomes 0x01, 0x2C. The offset
    // plus one must be below n, as the index is not checked.
    for (const auto& [at, value] : numbers) {
        body[at] = static_cast<char>(value >> 8);
        body[at + 1] = static_cast<char>(value & 0xFF);
    }
    for (std::size_t at : markers)
        body[at] = '\xDB';
    return body;
}

class ImageSizeTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A picture left in the cache by an earlier test would be answered without a request and
        // upset the counts.
        net::ImageLoader::shared().clear();
    }

    // Gives one entry per request for the path; a request without the header shows up as an empty
    // string.
    std::vector<std::string> ranges(std::string_view path) const
    {
        std::vector<std::string> result;
        for (const auto& request : service_.requests(path))
            result.push_back(request.headers.value("Range"));
        return result;
    }

    FakeService service_;
};

TEST_F(ImageSizeTest, APngCostsOneEightByteRangeRequest)
{
    service_.on("GET", "/pic/a.png", Reply::bytes(pngOf(300, 200), "image/png"));
    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(service_.url("pic/a.png")), (graphics::Size{300, 200}));
    // PNG keeps width and height as two 32-bit numbers at offsets 16 to 23. The single entry also
    // proves that no full download followed.
    EXPECT_THAT(ranges("/pic/a.png"), ::testing::ElementsAre("bytes=16-23"));
}

// Only "png" and "gif" are special, compared in lower case; everything else is read as JPEG.
TEST_F(ImageSizeTest, TheExtensionChoosesTheHeaderBytes)
{
    struct Case {
        const char* path;
        const char* range;
    };
    for (const Case& c : {Case{"/b.PNG", "bytes=16-23"}, Case{"/c.Gif", "bytes=6-9"}, Case{"/d.JPG", "bytes=0-209"},
             Case{"/e.jpeg", "bytes=0-209"}, Case{"/f", "bytes=0-209"}}) {
        SCOPED_TRACE(c.path);
        // Nothing answers, so the full download follows the header request.
        EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(service_.url(c.path)), (graphics::Size{0, 0}));
        EXPECT_THAT(ranges(c.path), ::testing::ElementsAre(c.range, ""));
    }
}

TEST_F(ImageSizeTest, AServerIgnoringRangeGivesAFullDownloadThatIsCached)
{
    // The screen size equals the one-pixel frame, so 1 x 1 is right whether it is taken from the
    // header or from the decoded picture.
    Reply reply = Reply::bytes(gifOf(1, 1), "image/gif");
    reply.acceptsRanges = false;
    service_.on("GET", "/anim.gif", reply);
    const auto url = service_.url("anim.gif");

    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(url), (graphics::Size{1, 1}));
    EXPECT_THAT(ranges("/anim.gif"), ::testing::ElementsAre("bytes=6-9", ""));
    EXPECT_TRUE(net::ImageLoader::shared().cache().diskContains(url));

    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(url), (graphics::Size{1, 1}));
    // With memory emptied, the next call can be served from disk alone; the unchanged count of 2
    // below proves it sent nothing.
    net::ImageLoader::shared().cache().clearMemory();
    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(url), (graphics::Size{1, 1})) << "from the bytes on disk";
    EXPECT_EQ(service_.count("/anim.gif"), 2u) << "later calls send nothing";
}

TEST_F(ImageSizeTest, LargeSizesAreUnsigned)
{
    service_.on("GET", "/wide.gif", Reply::bytes(gifOf(40000, 16), "image/gif"));
    // Not a real picture, just the size bytes. The 32-bit fields are written as two 16-bit halves
    // with a zero high half. Read as signed 16-bit numbers, 40000 would come out as -25536.
    service_.on("GET", "/wide.png", Reply::bytes(bodyWith(40, {{16, 0}, {18, 40000}, {20, 0}, {22, 65535}})));
    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(service_.url("wide.gif")), (graphics::Size{40000, 16}));
    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(service_.url("wide.png")), (graphics::Size{40000, 65535}));
}

TEST_F(ImageSizeTest, AShortJpegBodyIsReadAtOffsets94To97)
{
    // Height comes before width in a JPEG header, so 300 at offset 94 and 400 at 96 make 400 x
    // 300. The body is shorter than the 210 bytes asked for and still needs no second request.
    service_.on("GET", "/photo.jpg", Reply::bytes(bodyWith(150, {{94, 300}, {96, 400}}), "image/jpeg"));
    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(service_.url("photo.jpg")), (graphics::Size{400, 300}));
    EXPECT_EQ(service_.count("/photo.jpg"), 1u);
}

TEST_F(ImageSizeTest, JpegHeaderRules)
{
    struct Case {
        const char* name;
        std::string body;
        graphics::Size size;
    };
    // Length decides first: below 210 bytes the size is read at 94 whatever stands at 21, provided
    // offset 97 exists. At 210 bytes a 0xDB at 21 is required, and a second one at 90 moves the
    // fields to 163 and 165, so "two tables" ignores the 300 and 400 at 94.
    const Case cases[] = {
        {"88 bytes are too few", bodyWith(88, {{40, 9}}), {0, 0}},
        {"97 bytes miss the width", bodyWith(97, {{94, 300}}), {0, 0}},
        {"98 bytes", bodyWith(98, {{94, 300}, {96, 400}}), {400, 300}},
        {"209 bytes", bodyWith(209, {{94, 300}, {96, 400}}, {21}), {400, 300}},
        {"no table marker at 21", bodyWith(210, {{94, 300}, {96, 400}}), {0, 0}},
        {"one table", bodyWith(210, {{94, 300}, {96, 400}}, {21}), {400, 300}},
        {"two tables", bodyWith(210, {{94, 300}, {96, 400}, {163, 768}, {165, 1024}}, {21, 90}), {1024, 768}},
        {"high bytes unsigned", bodyWith(210, {{94, 0xFFFF}, {96, 0x8001}}, {21}), {32769, 65535}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LumoImageSize::jpgSizeOfHeader(c.body), c.size);
    }
}

TEST_F(ImageSizeTest, NoSizeWithoutAnAddressOrAPicture)
{
    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL("not an address"), (graphics::Size{0, 0}));
    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(std::optional<net::Url>{}), (graphics::Size{0, 0}));
    // Both calls must give up before sending a request.
    EXPECT_TRUE(service_.requests().empty());

    service_.on("GET", "/text.jpg", Reply::text("<html>not a picture</html>"));
    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(service_.url("text.jpg")), (graphics::Size{0, 0}));
    // The 26 bytes are too few for a JPEG header, so a full download follows; it is no picture
    // either and must stay out of the disk cache.
    EXPECT_EQ(service_.count("/text.jpg"), 2u);
    EXPECT_FALSE(net::ImageLoader::shared().cache().diskContains(service_.url("text.jpg")));
}

// An error page is not the picture: its bytes give no size, whatever the range returned.
TEST_F(ImageSizeTest, AnErrorAnswerGivesNoSize)
{
    // The text is long enough to fill bytes 16 to 23 with " been re", which would read as a huge
    // size if the 404 were ignored.
    service_.on("GET", "/gone.png", Reply::text("this picture has been removed", "text/plain", 404));
    EXPECT_EQ(LumoImageSize::downloadImageSizeWithURL(service_.url("gone.png")), (graphics::Size{0, 0}));
    EXPECT_EQ(service_.count("/gone.png"), 2u);
}

} // namespace
