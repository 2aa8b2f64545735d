// The media engine over the media the build makes: durations, streams and frames of local files,
// of network addresses read in ranges, and of bytes in memory; the failures and their reasons;
// and containers that would name other inputs, which must be refused rather than followed.
#include "DevicesTest.h"

#include "platform/devices/media/MediaFile.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/net/HttpServer.h"
#include "tools/lumo-media/FrameCode.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using devices::Error;
using devices::MediaFile;
namespace reason = devices::MediaErrorReason;

// The folder comes from a macro set by the build, so the tests do not depend on the directory they
// are run from.
const std::filesystem::path kMediaDir = LUMO_MEDIA_DIR;

std::string mediaPath(const std::string& name)
{
    return (kMediaDir / name).string();
}

// Binary mode keeps each byte as it is on disk. A file that cannot be opened gives an empty
// string, not an exception.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Serves the made media by name, and extra texts by path; records every request.
class MediaServer {
public:
    // The handler looks at the added texts first, then at the media folder, and answers 404 for
    // the rest. It keeps a pointer to this object for as long as the server runs, and takes
    // acceptsRanges by value because the parameter is gone once the constructor returns.
    explicit MediaServer(bool acceptsRanges = true)
        : server_([this, acceptsRanges](const net::ServerRequest& request) {
              {
                  // The lock covers only the list of requests. The texts are read without it,
                  // which is why they must all be added before the server starts.
                  std::lock_guard lock(mutex_);
                  requests_.push_back(request);
              }
              const auto text = texts_.find(request.path);
              if (text != texts_.end()) return net::ServerResponse::text(200, text->second);
              // Only the path is put together here; the disk is not touched until the check for
              // ".." has passed. A bare "/" leads to the folder itself, which is not a regular
              // file, and so gets a 404.
              const auto file = kMediaDir / request.path.substr(1);
              if (request.path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file))
                  return net::ServerResponse::text(404, "not found");
              net::ServerResponse response;
              response.headers.set("Content-Type", "application/octet-stream");
              response.file = file;
              response.acceptsRanges = acceptsRanges;
              return response;
          })
    {
    }
    // Stops the server before the members its handler uses are destroyed.
    ~MediaServer() { server_.stop(); }

    // Before start().
    void addText(const std::string& path, std::string body) { texts_[path] = std::move(body); }
    // Port 0 lets the system pick a free port, so url() gives a usable address only after this has
    // succeeded.
    bool start() { return server_.start("127.0.0.1", 0).has_value(); }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(server_.port()) + path;
    }
    // Returns a copy made under the lock, so a test can walk through it while the server may still
    // be adding requests.
    std::vector<net::ServerRequest> requests()
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    std::map<std::string, std::string> texts_;
    std::mutex mutex_;
    std::vector<net::ServerRequest> requests_;
    // Declared last, so it is constructed after the texts, the mutex and the request list that its
    // handler works on, and destroyed before them.
    net::HttpServer server_;
};

class MediaFileTest : public devicestest::DevicesTest { };

struct MediaCase {
    const char* name;
    double duration;
    bool audio;
    bool video;
    // {0, 0} for media without video.
    graphics::Size size;
};

const MediaCase kMadeMedia[] = {
    {"tone.m4a", 5, true, false, {0, 0}},
    {"clip.mp4", 5, true, true, {160, 90}},
    {"demo-audio.m4a", 12, true, false, {0, 0}},
    {"demo-video.mp4", 8, true, true, {320, 180}},
};

void expectMedia(const MediaCase& c, const MediaFile& file)
{
    EXPECT_NEAR(file.duration(), c.duration, 0.05);
    EXPECT_TRUE(file.durationTime().isValid());
    // The length is offered both as a number and as a media time, and the two must agree far more
    // closely than the 0.05 s allowed against the nominal length.
    EXPECT_NEAR(file.durationTime().seconds(), file.duration(), 1e-9);
    EXPECT_TRUE(file.isPlayable());
    EXPECT_EQ(file.hasAudio(), c.audio);
    EXPECT_EQ(file.hasVideo(), c.video);
    EXPECT_EQ(file.videoSize(), c.size);
}

TEST_F(MediaFileTest, MadeMediaOpenFromPathsAndFileAddresses)
{
    for (const auto& c : kMadeMedia) {
        for (const std::string& address : {mediaPath(c.name), "file://" + mediaPath(c.name)}) {
            SCOPED_TRACE(address);
            // The error starts out filled in, so the check below proves that a successful open
            // clears it.
            Error error{1, "stale"};
            auto file = MediaFile::open(address, &error);
            ASSERT_TRUE(file);
            EXPECT_FALSE(error);
            EXPECT_EQ(file->address(), address);
            expectMedia(c, *file);
        }
    }
}

// Times and the frame number the clip (10 frames a second, a key frame each second) shows then,
// in an order that seeks forward within a second, across key frames and backwards.
struct FrameCase {
    double seconds;
    int frame;
};
// The expected number is the time multiplied by ten and rounded down: 2.35 s gives 23 and 0.999 s
// gives 9. A clip of 5 s has 50 frames, numbered 0 to 49, so 100 s ends at 49.
const FrameCase kClipFrames[] = {
    {0, 0},
    {0.05, 0},
    {0.1, 1},
    {0.3, 3},
    {0.999, 9},
    {1.0, 10},
    {2.35, 23},
    {4.95, 49},
    {0.2, 2},
    {100, 49}, // past the end: the last frame
    {-3, 0},   // before the start: the first
    {3.7, 37},
};

// All the times are asked of one open file, so each answer also depends on the seek that follows
// the previous one being right. A failed ASSERT here leaves only this helper; the calling test
// goes on.
void expectFrames(MediaFile& file)
{
    for (const auto& c : kClipFrames) {
        SCOPED_TRACE(c.seconds);
        Error error;
        const graphics::Image frame = file.frameAt(c.seconds, &error);
        ASSERT_FALSE(frame.isNull()) << error.message;
        EXPECT_FALSE(error);
        EXPECT_EQ(frame.pixelWidth(), 160);
        EXPECT_EQ(frame.pixelHeight(), 90);
        EXPECT_EQ(testmedia::readFrameNumber(frame), c.frame);
    }
}

TEST_F(MediaFileTest, FrameAtShowsTheFrameOfTheTime)
{
    auto file = MediaFile::open(mediaPath("clip.mp4"));
    ASSERT_TRUE(file);
    expectFrames(*file);

    auto demo = MediaFile::open(mediaPath("demo-video.mp4"));
    ASSERT_TRUE(demo);
    // 7.45 s is halfway through frame 74, at ten frames a second as in the clip.
    const graphics::Image frame = demo->frameAt(7.45);
    EXPECT_EQ(frame.pixelWidth(), 320);
    EXPECT_EQ(testmedia::readFrameNumber(frame), 74);
}

TEST_F(MediaFileTest, FrameAtWithoutVideoIsAnError)
{
    auto file = MediaFile::open(mediaPath("tone.m4a"));
    ASSERT_TRUE(file);
    Error error;
    // Opening a file with sound alone succeeds; the error appears only when a picture is asked
    // for.
    EXPECT_TRUE(file->frameAt(1, &error).isNull());
    EXPECT_EQ(error.code, reason::kCannotDecode);
    EXPECT_EQ(error.message, "此媒体没有画面");
}

TEST_F(MediaFileTest, NetworkAddressesAreReadInRanges)
{
    for (const bool ranges : {true, false}) {
        SCOPED_TRACE(ranges ? "ranges" : "whole bodies");
        // A new server for each pass, so the requests counted at the end belong to one mode only.
        MediaServer server(ranges);
        ASSERT_TRUE(server.start());
        for (const auto& c : kMadeMedia) {
            SCOPED_TRACE(c.name);
            Error error;
            auto file = MediaFile::open(server.url(std::string("/") + c.name), &error);
            ASSERT_TRUE(file) << error.message;
            expectMedia(c, *file);
        }
        auto clip = MediaFile::open(server.url("/clip.mp4"));
        ASSERT_TRUE(clip);
        expectFrames(*clip);
        // Every request asks for a range within one block; a server that ignores ranges is
        // asked once per file, its whole body kept.
        const auto requests = server.requests();
        ASSERT_FALSE(requests.empty());
        for (const auto& request : requests) {
            const std::string range = request.headers.value("Range");
            ASSERT_TRUE(range.starts_with("bytes=")) << request.path;
            const auto dash = range.find('-');
            ASSERT_NE(dash, std::string::npos);
            // "bytes=" is six characters long, so the first number starts at index 6. For
            // "bytes=0-262143" the dash is at 7, the numbers are 0 and 262143, and their
            // difference is just below 256 * 1024 = 262144. The end is inclusive, hence "less
            // than". A range without an end would make stoll throw and fail the test.
            const long long first = std::stoll(range.substr(6, dash - 6));
            const long long last = std::stoll(range.substr(dash + 1));
            EXPECT_LT(last - first, 256 * 1024) << range;
        }
        if (!ranges) {
            // Four files opened in the loop and the clip opened once more make 5 requests. The
            // frames read afterwards add none, since the body is already held.
            EXPECT_EQ(requests.size(), std::size(kMadeMedia) + 1);
        }
    }
}

TEST_F(MediaFileTest, FailuresCarryTheirReason)
{
    MediaServer server;
    // The same two lists are tried from the disk and from the server, and both name an existing,
    // playable file by its full path, so a refusal cannot come from a missing target.
    const std::string playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:5\n#EXTINF:5.0,\n" +
        mediaPath("tone.m4a") + "\n#EXT-X-ENDLIST\n";
    const std::string concat = "ffconcat version 1.0\nfile '" + mediaPath("tone.m4a") + "'\n";
    server.addText("/list.m3u8", playlist);
    server.addText("/list.ffconcat", concat);
    ASSERT_TRUE(server.start());
    devicestest::DevicesTest::writeText(home() / "list.m3u8", playlist);
    devicestest::DevicesTest::writeText(home() / "list.ffconcat", concat);
    devicestest::DevicesTest::writeText(home() / "empty.mp4", "");
    // A folder with a media file's name, which must be reported like a file that is not there.
    std::filesystem::create_directories(home() / "folder.mp4");

    struct Case {
        std::string address;
        int code;
        std::string message;
    };
    // For an HTTP failure the code is the status itself, so 404 stands beside the named reasons.
    // The not-media file has the same reason and message from disk as from the server.
    const Case cases[] = {
        {mediaPath("not-media.m4a"), reason::kCannotOpen, "无法打开此媒体"},
        {(home() / "empty.mp4").string(), reason::kCannotOpen, "无法打开此媒体"},
        {"", reason::kCannotOpen, "无法打开此媒体"},
        {(home() / "missing.m4a").string(), reason::kFileNotFound, "找不到此媒体文件"},
        {(home() / "folder.mp4").string(), reason::kFileNotFound, "找不到此媒体文件"},
        {"file://" + (home() / "missing.m4a").string(), reason::kFileNotFound, "找不到此媒体文件"},
        {"ftp://127.0.0.1/tone.m4a", reason::kCannotOpen, "此媒体格式不受支持"},
        // Containers that name other inputs are refused by their first bytes, not followed.
        {(home() / "list.m3u8").string(), reason::kCannotOpen, "此媒体格式不受支持"},
        {(home() / "list.ffconcat").string(), reason::kCannotOpen, "此媒体格式不受支持"},
        {server.url("/list.m3u8"), reason::kCannotOpen, "此媒体格式不受支持"},
        {server.url("/list.ffconcat"), reason::kCannotOpen, "此媒体格式不受支持"},
        {server.url("/not-media.m4a"), reason::kCannotOpen, "无法打开此媒体"},
        {server.url("/missing.m4a"), 404, "无法读取此媒体（HTTP status 404）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        Error error;
        EXPECT_FALSE(MediaFile::open(c.address, &error));
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.message, c.message);
    }
    for (const auto& request : server.requests())
        EXPECT_NE(request.path, "/tone.m4a");

    // A port nobody listens on.
    Error error;
    EXPECT_FALSE(MediaFile::open("http://127.0.0.1:1/tone.m4a", &error));
    EXPECT_EQ(error.code, reason::kNetwork);
    // Only the beginning of the message is compared; the whole text is shown if the check fails.
    EXPECT_TRUE(error.message.starts_with("无法读取此媒体")) << error.message;
}

// An ID3v2 tag of `length` bytes in all (header included), as audio files may start with.
std::string id3Tag(std::size_t length)
{
    // The size written in the tag leaves out the 10 bytes of header. The length must be at least
    // 10, or this unsigned subtraction wraps round to a huge number.
    const std::size_t body = length - 10;
    std::string tag = "ID3";
    // Version 3, revision 0 and no flags, added as single characters because a zero byte would end
    // a string literal early.
    tag += {'\x03', '\x00', '\x00'};
    // ID3v2 stores the size in four bytes of seven bits each, highest first, with the top bit
    // clear. A tag of 307200 bytes has a body of 307190, written as 0, 18, 95, 118.
    for (int shift = 21; shift >= 0; shift -= 7)
        tag += static_cast<char>((body >> shift) & 0x7f);
    tag += std::string(body, '\0');
    return tag;
}

TEST_F(MediaFileTest, BytesInMemoryOpenUnderTheSameRules)
{
    const std::string clip = readFile(mediaPath("clip.mp4"));
    const std::string aac = readFile(mediaPath("tone.aac"));
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;
        bool video;
    };
    const Case cases[] = {
        {"clip", clip, true, true},
        {"bare AAC", aac, true, false},
        // A tag longer than the first bytes looked at hides the format behind it.
        {"bare AAC after a long tag", id3Tag(300 * 1024) + aac, true, false},
        {"clip cut short", clip.substr(0, 2000), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Error error;
        auto file = MediaFile::openData(c.bytes, c.name, &error);
        if (!c.opens) {
            EXPECT_FALSE(file);
            // The cut clip must fail with some code and message; which ones is left open.
            EXPECT_NE(error.code, 0);
            EXPECT_FALSE(error.message.empty());
            continue;
        }
        ASSERT_TRUE(file) << error.message;
        EXPECT_EQ(file->address(), c.name);
        EXPECT_TRUE(file->hasAudio());
        // Ten times the tolerance used for the other files: a bare AAC stream has no header that
        // states its total length, so its duration is less exact.
        EXPECT_NEAR(file->duration(), 5, 0.5);
        EXPECT_EQ(file->hasVideo(), c.video);
        if (c.video) {
            EXPECT_EQ(testmedia::readFrameNumber(file->frameAt(2.35)), 23);
        }
    }
}

TEST_F(MediaFileTest, OpenAsyncCompletesOnTheMainThread)
{
    struct Result {
        bool done = false;
        bool onMain = false;
        std::shared_ptr<MediaFile> file;
        Error error;
    };
    const auto mainThread = std::this_thread::get_id();
    auto openAndWait = [&](const std::string& address) {
        Result result;
        // The callback writes to a local variable through a reference, so the wait below has to
        // come before the function returns.
        MediaFile::openAsync(address, [&](std::shared_ptr<MediaFile> file, Error error) {
            result = {true, std::this_thread::get_id() == mainThread, std::move(file), std::move(error)};
        });
        // Nothing can have completed yet, because the callback needs the main loop to run and
        // runUntil() has not been called.
        EXPECT_FALSE(result.done);
        EXPECT_TRUE(runUntil([&] { return result.done; }, 20));
        EXPECT_TRUE(result.onMain);
        return result;
    };

    const Result opened = openAndWait(mediaPath("tone.m4a"));
    ASSERT_TRUE(opened.file);
    EXPECT_FALSE(opened.error);
    EXPECT_NEAR(opened.file->duration(), 5, 0.05);

    // A failure takes the same way back as a success: one callback on the main thread, with a null
    // file and the error filled in.
    const Result failed = openAndWait(mediaPath("not-media.m4a"));
    EXPECT_FALSE(failed.file);
    EXPECT_EQ(failed.error.code, reason::kCannotOpen);
}

} // namespace
