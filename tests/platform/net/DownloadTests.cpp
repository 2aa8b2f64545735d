/*
 * Runs downloads against a fake service and checks the files on disk after each outcome. Bytes
 * gather in a partial file and appear at the destination only on success; a later start asks for
 * the rest with a Range taken from the partial file's size. The fixture gives each download the
 * same two paths, so a test can plant a partial file or leave one for the next attempt. A run
 * waits for one more entry in the shared outcomes list. A pause adds no entry, so that test waits
 * on the service instead.
 */
#include "platform/net/Download.h"
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/platform/net/NetTest.h"

#include <atomic>
#include <fstream>
#include <iterator>

using nettest::NetTest;
using testsupport::RecordedRequest;
using testsupport::Reply;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with expected bytes also
// catches a missing file.
std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes bytes that reveal a wrong offset. i * 131 alone would repeat every 256 bytes; adding i /
// 251 shifts the pattern, so byte 0 is 0 but byte 256 is 1.
std::string course(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

class DownloadTest : public NetTest {
protected:
    struct Progress {
        std::int64_t received, total;
    };

    // The callbacks append to the fixture's lists, so the completions of several downloads in one
    // test end up in the same outcomes.
    std::shared_ptr<net::Download> make(const std::string& path, std::vector<std::string> accepted = {})
    {
        net::Download::Options options;
        options.request = net::Request::get(service.url(path));
        options.destination = home() / "Library/Download/course.zip";
        options.partialFile = home() / "Library/Download/Incomplete/course.zip";
        options.acceptedContentTypes = std::move(accepted);
        return net::Download::create(
            options, [this](std::int64_t received, std::int64_t total) { reports.push_back({received, total}); },
            [this](const net::Error& error) { outcomes.push_back(error); });
    }
    // Runs the download until its next completion.
    net::Error run(net::Download& download)
    {
        // Outcomes pile up over several runs, so the wait is for growth; testing for a non-empty
        // list would return the previous run's error at once.
        const auto before = outcomes.size();
        download.start();
        EXPECT_TRUE(runUntil([&] { return outcomes.size() > before; }));
        return outcomes.size() > before ? outcomes.back() : net::Error{-1, "none"};
    }

    const fs::path partial() const { return home() / "Library/Download/Incomplete/course.zip"; }
    const fs::path destination() const { return home() / "Library/Download/course.zip"; }

    std::vector<Progress> reports;
    std::vector<net::Error> outcomes;
};

TEST_F(DownloadTest, InterruptedDownloadResumesWithRangeToTheSameBytes)
{
    const std::string bytes = course(300000);
    int attempts = 0;
    // Called once per request. The handler offers the whole body each time, broken off after
    // 100000 bytes on the first attempt; cutting it to the requested range is left to the service.
    service.on("GET", "course.zip", [&](const RecordedRequest&) {
        auto reply = Reply::bytes(bytes, "application/x-zip-compressed");
        if (++attempts == 1)
            reply.breakAfter = 100000;
        return reply;
    });
    auto download = make("course.zip");

    const auto broken = run(*download);
    EXPECT_EQ(broken.code, net::ErrorCode::kNetworkConnectionLost) << broken.message;
    EXPECT_EQ(download->state(), net::Download::State::Failed);
    // A failure keeps exactly what arrived, which the next start builds on.
    EXPECT_EQ(contents(partial()), bytes.substr(0, 100000));
    EXPECT_FALSE(fs::exists(destination()));

    // Drops the first attempt's reports, which begin below 100000 and would fail the loop below.
    reports.clear();
    EXPECT_FALSE(run(*download));
    EXPECT_EQ(service.last("course.zip").headers.value("Range"), "bytes=100000-");
    EXPECT_EQ(contents(destination()), bytes);
    EXPECT_FALSE(fs::exists(partial()));
    ASSERT_FALSE(reports.empty());
    for (const auto& report : reports)
        EXPECT_GE(report.received, 100000) << "reports count the bytes already present";
    EXPECT_EQ(reports.back().received, 300000);
    EXPECT_EQ(reports.back().total, 300000);
    EXPECT_EQ(download->state(), net::Download::State::Finished);
}

TEST_F(DownloadTest, PauseKeepsThePartialFileAndReportsNothing)
{
    const std::string bytes = course(50000);
    // Counted on the service's threads: the third request comes while the second is held.
    std::atomic<int> attempts = 0;
    // Keeps the second attempt open without an answer, so the pause meets a running request and
    // adds no bytes.
    testsupport::AnswerGate second;
    service.on("GET", "course.zip", [&](const RecordedRequest& request) {
        auto reply = Reply::bytes(bytes, "application/octet-stream");
        // Each call works with its own number, because another request may raise the counter while
        // this one is still being handled.
        const int attempt = ++attempts;
        if (attempt == 1)
            reply.breakAfter = 20000;
        if (attempt == 2)
            return second.hold(std::move(reply))(request); // held until the test ends
        return reply;
    });
    auto download = make("course.zip");
    run(*download);

    download->start();
    // Without this wait the pause could come before the request had reached the service.
    ASSERT_TRUE(service.waitForRequests("course.zip", 2));
    download->pause();
    // Gives a wrongly sent completion time to show up before the outcomes are counted.
    advance(0.1);
    settle();
    EXPECT_EQ(download->state(), net::Download::State::Paused);
    EXPECT_EQ(outcomes.size(), 1u) << "a pause completes nothing";
    EXPECT_EQ(contents(partial()), bytes.substr(0, 20000));

    // The same object continues after a pause. The third request starts at byte 20000, as the held
    // attempt delivered nothing.
    EXPECT_FALSE(run(*download));
    EXPECT_EQ(service.last("course.zip").headers.value("Range"), "bytes=20000-");
    EXPECT_EQ(contents(destination()), bytes);
}

TEST_F(DownloadTest, AnswerThatIgnoresTheRangeOrStartsEarlierRewritesThePartialFile)
{
    const std::string bytes = course(40000);

    // The server continues at byte 10000, before the 30000 bytes present.
    service.on("GET", "course.zip", [&](const RecordedRequest&) {
        auto reply = Reply::bytes(bytes.substr(10000), "application/octet-stream");
        reply.status = 206;
        // Makes the service send this reply as it stands, without applying the requested range to
        // it.
        reply.acceptsRanges = false;
        return reply.header("Content-Range", "bytes 10000-39999/40000");
    });
    fs::create_directories(partial().parent_path());
    // Only the first 10000 bytes are right. The result matches only if writing goes back to byte
    // 10000, as Content-Range says, and replaces the 20000 filler bytes; appending at 30000 would
    // keep them.
    std::ofstream(partial(), std::ios::binary) << bytes.substr(0, 10000) << std::string(20000, 'x');
    auto download = make("course.zip");
    EXPECT_FALSE(run(*download));
    EXPECT_EQ(contents(destination()), bytes);

    // A server that ignores the range answers 200 with everything.
    service.on("GET", "again.zip", [&](const RecordedRequest&) {
        auto reply = Reply::bytes(bytes, "application/octet-stream");
        reply.acceptsRanges = false;
        return reply;
    });
    // None of these bytes belong to the body, so the full answer must replace them. Appending
    // would give 45000 bytes instead of 40000.
    std::ofstream(partial(), std::ios::binary) << std::string(5000, 'x');
    auto again = make("again.zip");
    EXPECT_FALSE(run(*again));
    EXPECT_EQ(service.last("again.zip").headers.value("Range"), "bytes=5000-");
    EXPECT_EQ(contents(destination()), bytes);
}

TEST_F(DownloadTest, RefusedAnswersLeaveThePartialFileAlone)
{
    service.on("GET", "missing.zip", Reply::text("not here", "text/html", 404));
    service.on("GET", "page.zip", Reply::text("<html>login</html>", "text/html"));
    fs::create_directories(partial().parent_path());
    // Both downloads below use this file, so the single check at the end covers both refusals.
    std::ofstream(partial(), std::ios::binary) << "12345";

    auto missing = make("missing.zip");
    EXPECT_EQ(run(*missing).code, 404);
    // This answer is refused for its type, since text/html is not in the accepted list.
    auto page = make("page.zip", {"application/octet-stream", "application/x-zip-compressed"});
    EXPECT_EQ(run(*page).code, net::ErrorCode::kCannotDecodeContentData);

    EXPECT_EQ(contents(partial()), "12345");
    EXPECT_FALSE(fs::exists(destination()));
}

TEST_F(DownloadTest, CancelOfARunningDownloadCompletesOnceWithCancelled)
{
    testsupport::AnswerGate gate;
    service.on("GET", "course.zip", gate.hold(Reply::bytes(course(1000))));
    auto download = make("course.zip");
    download->start();
    // Makes sure the cancel hits a request under way.
    ASSERT_TRUE(service.waitForRequests("course.zip"));
    download->cancel();
    download->cancel();
    settle();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].code, net::ErrorCode::kCancelled);
    // Cancelled is final: unlike a failed or paused download, this one does not start again.
    download->start();
    EXPECT_EQ(download->state(), net::Download::State::Cancelled);
}

} // namespace
