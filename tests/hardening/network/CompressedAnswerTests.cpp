// Compressed answers: a gzip or deflate body arrives decoded; one whose compressed stream is cut
// short, or is not a compressed stream at all, fails as unreadable (-1015) instead of passing
// for a shorter body; a download that gets a compressed body anyway keeps only the plain bytes,
// and a cut one is not moved into place.
#include "tests/hardening/network/FaultTest.h"

#include "platform/net/Client.h"
#include "platform/net/Download.h"
#include "platform/net/Error.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

using testsupport::Reply;

std::string compressedPlain()
{
    std::string text;
    for (int i = 0; i < 4000; ++i)
        text += "第" + std::to_string(i) + "行 course line\n";
    return text;
}

// The zlib-wrapped deflate stream of the text ("deflate" as HTTP means it).
std::string zlibWrapped(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
        static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

class CompressedAnswerTest : public faulttest::FaultTest {
protected:
    net::Response fetch(const std::string& path)
    {
        std::optional<net::Response> answer;
        net::Client::shared().send(net::Request::get(service.url(path)), [&](const net::Response& r) { answer = r; });
        EXPECT_TRUE(runUntil([&] { return answer.has_value(); }, 10));
        return answer.value_or(net::Response());
    }
};

TEST_F(CompressedAnswerTest, WholeStreamsArriveDecodedAndCutOrBrokenOnesFail)
{
    const std::string plain = compressedPlain();
    const std::string gzip = testsupport::gzipped(plain);
    const std::string twoMembers = testsupport::gzipped(plain.substr(0, 1000)) + testsupport::gzipped(plain.substr(1000));
    struct Case {
        const char* name;
        std::string body;
        const char* encoding;
        int code; // 0: the plain text arrives; 1: an empty body arrives
    };
    const Case cases[] = {
        {"gzip", gzip, "gzip", 0},
        {"deflate", zlibWrapped(plain), "deflate", 0},
        {"two gzip members", twoMembers, "gzip", 0},
        {"gzip cut in half", gzip.substr(0, gzip.size() / 2), "gzip", net::ErrorCode::kCannotDecodeRawData},
        {"gzip without its trailer", gzip.substr(0, gzip.size() - 4), "gzip", net::ErrorCode::kCannotDecodeRawData},
        {"not gzip at all", plain, "gzip", net::ErrorCode::kCannotDecodeRawData},
        {"empty gzip body", "", "gzip", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A type the service does not compress by itself, so the body goes out as given.
        service.on("GET", "packed", Reply::bytes(c.body).header("Content-Encoding", c.encoding));
        const auto answer = fetch("packed");
        if (c.code == 0) {
            EXPECT_FALSE(answer.error) << answer.error.message;
            EXPECT_TRUE(answer.body == plain) << answer.body.size() << " bytes";
        } else if (c.code == 1) {
            EXPECT_FALSE(answer.error) << "no body is no stream to cut";
            EXPECT_TRUE(answer.body.empty());
        } else {
            EXPECT_EQ(answer.error.code, c.code);
        }
    }
}

TEST_F(CompressedAnswerTest, ADownloadKeepsThePlainBytesAndACutStreamStaysPartial)
{
    const std::string plain = compressedPlain();
    const std::string gzip = testsupport::gzipped(plain);
    const auto folder = home() / "Library" / "Caches";
    std::filesystem::create_directories(folder);
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "whole");
        const auto destination = folder / (cut ? "cut.txt" : "whole.txt");
        service.on("GET", "file",
            Reply::bytes(cut ? gzip.substr(0, gzip.size() / 2) : gzip).header("Content-Encoding", "gzip"));
        net::Download::Options options;
        options.request = net::Request::get(service.url("file"));
        options.destination = destination;
        options.partialFile = folder / (cut ? "cut.part" : "whole.part");
        std::optional<net::Error> outcome;
        auto download = net::Download::create(std::move(options), {}, [&](const net::Error& e) { outcome = e; });
        download->start();
        ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }, 10));
        if (cut) {
            EXPECT_EQ(outcome->code, net::ErrorCode::kCannotDecodeRawData);
            EXPECT_FALSE(std::filesystem::exists(destination)) << "a cut file is not moved into place";
            continue;
        }
        EXPECT_FALSE(*outcome) << outcome->message;
        std::ifstream in(destination, std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == plain);
    }
}

} // namespace
