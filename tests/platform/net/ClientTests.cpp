/*
 * Exercises the shared net::Client end to end against a fake HTTP service that the fixture
 * provides: a test registers replies by method and path, sends a request, then checks both the
 * response and what the service recorded. Completions run on the main loop, so a test has to keep
 * that loop turning, through fetch or runUntil, before it can read a result. The client, the
 * reachability status and the image loader are process-wide, so a status or header set in a test
 * is seen by whatever is sent after it. Uploads, limits, cancellation, ranges, redirects and
 * downloads are covered.
 */
#include "platform/foundation/Limits.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/Download.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/ResponseReader.h"
#include "tests/platform/net/NetTest.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

using foundation::Json;
using nettest::NetTest;
using testsupport::FakeService;
using testsupport::Reply;

namespace {

using ClientTest = NetTest;

// Packs the text in one deflate call, which works because the output buffer is at least
// deflateBound bytes long, so Z_FINISH can write the whole stream without a second round.
std::string gzipped(const std::string& plain)
{
    z_stream stream{};
    // The 15 picks the largest window, 32 KiB, and adding 16 makes zlib write a gzip header and
    // trailer instead of its own, which is what a Content-Encoding of gzip requires.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, plain.size()) + 32, '\0');
    // The cast only satisfies zlib's non-const field; deflate reads the input and does not write
    // to it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes really produced;
    // otherwise trailing zeros would follow the gzip trailer.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST_F(ClientTest, GetSendsTheQueryByteExactAndCompletesOnTheMainThread)
{
    service.on("GET", "course/list", Reply::json({{"flag", true}}).header("Server", "AliyunOSS"));
    // One value for each encoding rule: a space, a number, a nested object, an array and a null.
    // Keys go out in sorted order, so filter comes first and userId last, whatever the order here.
    const Json parameters = {{"userId", "u 1"}, {"page", 1}, {"filter", {{"type", "a&b"}, {"ids", {3, 4}}}}, {"none", nullptr}};

    bool onMain = false;
    // Empty until the completion has run, which gives runUntil its condition. The completion
    // writes to these locals by reference, so the wait must end before they go out of scope.
    std::optional<net::Response> answer;
    net::Client::shared().send(net::Request::get(net::appendQuery(service.url("course/list?x=1"), &parameters)),
        [&](const net::Response& response) {
            onMain = foundation::RunLoop::isMainThread();
            answer = response;
        });
    ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));

    EXPECT_TRUE(onMain);
    EXPECT_TRUE(answer->ok());
    EXPECT_EQ(answer->status, 200);
    // The reply set "Server" and the lookup asks for "server": header names match without regard
    // to case.
    EXPECT_EQ(answer->headers.value("server"), "AliyunOSS");
    EXPECT_EQ(answer->mimeType(), "application/json");
    EXPECT_EQ(Json::parse(answer->body), Json({{"flag", true}}));
    // The query already in the URL stays in front and the parameters are joined with "&". Array
    // items repeat the key with [], the brackets stay unescaped, a null becomes a bare key without
    // "=", and "a&b" turns into a%26b so that it cannot split the pair.
    EXPECT_EQ(service.last("course/list").query,
        "x=1&filter[ids][]=3&filter[ids][]=4&filter[type]=a%26b&none&page=1&userId=u%201");
}

TEST_F(ClientTest, PostsFormAndJsonBodies)
{
    service.on("POST", "save", Reply::json({{"flag", true}}));
    // The same value goes through both encoders. As a form, the null shrinks to a bare key and the
    // Chinese text becomes percent-escaped UTF-8, three bytes a character; as JSON, the null and
    // the array survive and the value compares equal after parsing.
    const Json parameters = {{"title", "学习 & more"}, {"tags", {"a", "b"}}, {"nil", nullptr}};

    EXPECT_TRUE(fetch(net::Request::post(service.url("save"), net::Body::form(parameters))).ok());
    auto sent = service.last("save");
    EXPECT_EQ(sent.headers.value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.body, "nil&tags[]=a&tags[]=b&title=%E5%AD%A6%E4%B9%A0%20%26%20more");

    EXPECT_TRUE(fetch(net::Request::post(service.url("save"), net::Body::json(parameters))).ok());
    sent = service.last("save");
    EXPECT_EQ(sent.headers.value("Content-Type"), "application/json");
    EXPECT_EQ(sent.json(), parameters);
}

TEST_F(ClientTest, MultipartUploadArrivesPartByPart)
{
    service.on("POST", "upload", Reply::json({{"flag", true}}));
    net::MultipartForm form;
    // Fields are written in byte order of their names, so the capital O of OSSAccessKeyId sorts
    // before the lowercase names, and the file follows them. The number 200 travels as the text
    // "200".
    form.addFields({{"signature", "s=="}, {"OSSAccessKeyId", "key"}, {"success_action_status", 200}});
    // The length is given because the fourth byte is zero and would end a plain C string. The line
    // break followed by two dashes resembles the start of a boundary, so the file comes back whole
    // only if the full boundary is matched.
    const std::string bytes("\xff\xd8\xff\x00 jpeg\r\n--not a boundary", 27);
    form.addFile("file", "abc.png", "image/png", bytes);

    EXPECT_TRUE(fetch(net::Request::post(service.url("upload"), form.body())).ok());

    const auto sent = service.last("upload");
    std::vector<std::string> names;
    for (const auto& part : sent.parts)
        names.push_back(part.name);
    EXPECT_THAT(names, ::testing::ElementsAre("OSSAccessKeyId", "signature", "success_action_status", "file"));
    EXPECT_EQ(sent.part("success_action_status")->data, "200");
    const auto* file = sent.part("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "abc.png");
    EXPECT_EQ(file->contentType, "image/png");
    EXPECT_EQ(file->data, bytes);
}

TEST_F(ClientTest, FailuresCarryThePlatformCodes)
{
    service.on("GET", "missing", Reply::json({{"msg", "gone"}}, 404));
    service.on("GET", "slow", Reply::json({{"flag", true}}).after(5));
    // The service lives only inside the lambda, so by the time the URL is used nothing listens on
    // its port and connecting is refused.
    auto closedPort = [] {
        FakeService gone;
        return gone.url("x");
    }();

    struct Case {
        std::string name;
        std::string url;
        double timeout;
        // Holds either an HTTP status or a net::ErrorCode constant, since error.code reports both
        // kinds of failure.
        int code;
    };
    const Case cases[] = {
        {"HTTP status", service.url("missing"), 40, 404},
        {"idle time-out", service.url("slow"), 1, net::ErrorCode::kTimedOut},
        {"refused connection", closedPort, 40, net::ErrorCode::kCannotConnectToHost},
        {"unknown host", "http://no-such-host.invalid/", 5, net::ErrorCode::kCannotFindHost},
        {"unsupported scheme", "ftp://127.0.0.1/file", 5, net::ErrorCode::kUnsupportedUrl},
    };
    for (const auto& [name, url, timeout, code] : cases) {
        auto request = net::Request::get(url);
        request.timeout = timeout;
        const auto started = std::chrono::steady_clock::now();
        const auto response = fetch(request);
        EXPECT_EQ(response.error.code, code) << name << ": " << response.error.message;
        // The reply is held back for 5 seconds and the request allows 1, so ending within 2.5
        // seconds shows that the time-out stopped the wait and not the late reply.
        if (code == net::ErrorCode::kTimedOut) {
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2500)) << name;
        }
    }
    // An HTTP failure keeps the answer for the caller to read.
    const auto missing = fetch(net::Request::get(service.url("missing")));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(Json::parse(missing.body)["msg"], "gone");
}

// A body longer than the request allows fails as an unreadable answer, counted after the content
// coding is undone, whether it announces its length or not.
TEST_F(ClientTest, AnswersPastTheBodyLimitFailAsUnreadable)
{
    // 65536 equal bytes exceed the 16384 allowed below, yet compress to far less than that. The
    // "packed" case can therefore fail only if the limit is applied to the unpacked bytes.
    const std::string plain(64 * 1024, 'x');
    service.on("GET", "long", Reply::bytes(plain));
    service.on("GET", "endless", Reply::bytes(plain).withoutLength());
    service.on("GET", "packed", Reply::bytes(gzipped(plain)).header("Content-Encoding", "gzip"));
    service.on("GET", "short", Reply::bytes(plain.substr(0, 1000)));
    for (const char* path : {"long", "endless", "packed"}) {
        auto request = net::Request::get(service.url(path));
        request.maxBodyBytes = 16 * 1024;
        const auto response = fetch(request);
        EXPECT_EQ(response.error.code, net::ErrorCode::kCannotDecodeContentData) << path;
        // Even a failed answer must not hand over more than the limit, so the reader has to stop
        // before it stores the excess.
        EXPECT_LE(response.body.size(), request.maxBodyBytes) << path;
    }
    auto within = net::Request::get(service.url("short"));
    within.maxBodyBytes = 1000;
    EXPECT_EQ(fetch(within).body.size(), 1000u) << "a body of exactly the limit is whole";
    // A request that sets no limit of its own starts with the shared one.
    EXPECT_EQ(net::Request::get("http://h/").maxBodyBytes, foundation::limits::kMaxAnswerBytes);
}

TEST_F(ClientTest, AnswersAskedAsJsonArriveDecoded)
{
    service.on("GET", "answer", Reply::json({{"flag", true}, {"result", {1, 2}}}));
    auto request = net::Request::get(service.url("answer"));
    EXPECT_FALSE(fetch(request).decoded) << "only when asked";

    request.decodesJson = true;
    const auto response = fetch(request);
    // Two levels are tested: whether the response has a slot for decoded JSON, and whether that
    // slot still holds a value.
    ASSERT_TRUE(response.decoded && *response.decoded) << "decoded before it is handed back";
    // takeJson moves the value out of the slot even though the response is const, so the first
    // caller pays no second parse. The next call finds the slot empty and falls back to parsing
    // response.body, which is why both results are equal.
    auto first = net::takeJson(response);
    ASSERT_TRUE(first.value);
    EXPECT_EQ((*first.value)["result"][1], 2);
    EXPECT_FALSE(*response.decoded) << "taken, not copied";
    auto again = net::takeJson(response);
    ASSERT_TRUE(again.value) << "a second reader decodes the body itself";
    EXPECT_EQ(*again.value, *first.value);
}

TEST_F(ClientTest, WithoutNetworkRequestsFailAtOnceWithNoConnection)
{
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    EXPECT_EQ(fetch(net::Request::get(service.url("any"))).error.code, net::ErrorCode::kNotConnectedToInternet);
    // The empty request log shows that the failure was decided from the reachability status,
    // before anything was sent.
    EXPECT_EQ(service.requests().size(), 0u);
}

TEST_F(ClientTest, ALostConnectionEndsTheTransfersOnTheirWayButNotTheOnesAskedForAfter)
{
    service.on("GET", "slow", Reply::json({{"flag", true}}).after(5));
    service.on("GET", "fast", Reply::json({{"flag", true}}));
    auto& reachability = net::Reachability::shared();
    std::optional<net::Response> slow;
    net::Client::shared().send(net::Request::get(service.url("slow")), [&](const net::Response& r) { slow = r; });
    // The request must have reached the service before the status drops; otherwise this would only
    // repeat the case of a request made while offline.
    ASSERT_TRUE(service.waitForRequests("slow"));
    reachability.setStatus(net::NetworkStatus::NotReachable);
    ASSERT_TRUE(runUntil([&] { return slow.has_value(); }));
    EXPECT_EQ(slow->error.code, net::ErrorCode::kNotConnectedToInternet);

    // The connection comes back at once, before the network thread has seen it go: the request
    // asked for then goes out.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Both changes happen without running the loop in between. The loss may still be on its
        // way to the network thread when the new request is sent, and it must end only transfers
        // older than itself.
        reachability.setStatus(net::NetworkStatus::NotReachable);
        reachability.setStatus(net::NetworkStatus::ReachableViaWiFi);
        std::optional<net::Response> fast;
        net::Client::shared().send(net::Request::get(service.url("fast")), [&](const net::Response& r) { fast = r; });
        ASSERT_TRUE(runUntil([&] { return fast.has_value(); }));
        EXPECT_TRUE(fast->ok()) << fast->error.message;
    }
}

TEST_F(ClientTest, CancelDeliversCancelledExactlyOnce)
{
    service.on("GET", "slow", Reply::json({{"flag", true}}).after(5));
    // A count, not a flag, so that a second completion would show.
    int calls = 0;
    int code = 0;
    auto transfer = net::Client::shared().send(net::Request::get(service.url("slow")), [&](const net::Response& r) {
        ++calls;
        code = r.error.code;
    });
    ASSERT_TRUE(service.waitForRequests("slow"));
    transfer->cancel();
    // A repeated cancel has to be harmless: the transfer already has its outcome and must not
    // report another.
    transfer->cancel();
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    // The first completion has ended the wait above; this extra time gives a wrongly queued second
    // one the chance to run before the count is checked.
    advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, net::ErrorCode::kCancelled);
    EXPECT_TRUE(transfer->isFinished());
}

TEST_F(ClientTest, CancelAfterTheAnswerArrivedButBeforeItsCompletionRanStillReportsCancelled)
{
    service.on("GET", "fast", Reply::json({{"flag", true}}));
    std::optional<int> code;
    auto transfer = net::Client::shared().send(net::Request::get(service.url("fast")),
        [&](const net::Response& response) { code = response.error.code; });
    // Wait without running the loop, so the completion is queued but has not run.
    ASSERT_TRUE(service.waitForRequests("fast"));
    // runUntil cannot be used here, because it would run the very completion that has to stay
    // queued. The queue is polled instead, with a limit of 5 seconds so that a missing answer
    // fails the test rather than hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (foundation::RunLoop::main().pendingTasks() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Exactly one task proves that the answer is in and its completion is waiting. The cancel that
    // follows must then override a success that is already queued, so the outcome is settled when
    // the completion runs.
    ASSERT_EQ(foundation::RunLoop::main().pendingTasks(), 1u);
    transfer->cancel();
    ASSERT_TRUE(runUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, net::ErrorCode::kCancelled);
}

TEST_F(ClientTest, RangeReadsWaitOffTheMainThread)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    // The literal contains zero bytes, hence the explicit 16. After the 8-byte signature come the
    // chunk length and type, 4 bytes each, so width and height occupy offsets 16 to 23: 0x12c is
    // 300 and 0xc8 is 200.
    png += std::string("\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\xc8", 16) + std::string(100, 'x');
    service.on("GET", "pic.png", Reply::bytes(png, "image/png"));

    // sendAndWait blocks its own thread, while the main thread is held in read.get() and runs no
    // loop. The call can return only if it does not depend on a completion delivered there.
    auto read = std::async(std::launch::async, [&] {
        auto request = net::Request::get(service.url("pic.png"));
        // Both ends are inclusive, so 16 to 23 asks for 8 bytes. The file has 8 + 16 + 100 = 124
        // bytes, which gives a Content-Range of "bytes 16-23/124".
        request.setRange(16, 23);
        return net::Client::shared().sendAndWait(request);
    });
    const auto response = read.get();
    EXPECT_EQ(response.status, 206);
    EXPECT_EQ(response.body, png.substr(16, 8));
    EXPECT_EQ(response.headers.value("Content-Range"), "bytes 16-23/" + std::to_string(png.size()));
    EXPECT_EQ(service.last("pic.png").headers.value("Range"), "bytes=16-23");
}

TEST_F(ClientTest, StandardHeadersGoOutUnlessTheRequestSetsItsOwn)
{
    service.on("GET", "h", Reply::withStatus(204));
    net::Client::shared().setStandardHeaders({{"User-Agent", "Lumo/1.0"}, {"Accept-Language", "zh-Hans;q=1"}});
    auto request = net::Request::get(service.url("h"));
    // A header set on the request replaces the standard one of the same name, while the other
    // standard headers are still added.
    request.headers.set("Accept-Language", "en");
    EXPECT_TRUE(fetch(request).ok());
    EXPECT_EQ(service.last("h").headers.value("User-Agent"), "Lumo/1.0");
    EXPECT_EQ(service.last("h").headers.value("Accept-Language"), "en");
}

TEST_F(ClientTest, StandardHeadersReachEveryKindOfRequest)
{
    const auto png = graphics::Image::filled(graphics::Color{0, 0, 1, 1}, {4, 4}).pngData();
    // Each kind of request gets a path of its own, so service.last finds the request that kind
    // made and not one left by an earlier kind.
    for (const char* path : {"send", "after-redirect", "wait", "download", "image"})
        service.on("GET", path, Reply::bytes(std::string(png.begin(), png.end()), "image/png"));
    service.on("GET", "moved", Reply::withStatus(302).header("Location", "/after-redirect"));
    const std::string userAgent = "Lumo/2.1 (iPhone; iOS 16.0; Scale/2.00)";
    const std::string languages = "zh-Hans;q=1, en;q=0.9";
    net::Client::shared().setStandardHeaders({{"User-Agent", userAgent}, {"Accept-Language", languages}});
    // The loader starts empty, so the image has to be fetched from the service and a request with
    // headers exists to be checked.
    net::ImageLoader::shared().clear();

    // Pairs a way of making a request with the path to inspect. The two differ for the redirect,
    // which asks for "moved" but is checked at "after-redirect", to show that the headers are sent
    // again on the second hop.
    struct Kind {
        const char* name;
        // The path whose request must carry the headers.
        const char* path;
        // Makes the request and waits for its end; true when it went well.
        std::function<bool()> request;
    };
    const Kind kinds[] = {
        {"send", "send", [&] { return fetch(net::Request::get(service.url("send"))).ok(); }},
        {"send, after a redirect", "after-redirect",
            [&] { return fetch(net::Request::get(service.url("moved"))).ok(); }},
        {"send and wait", "wait", [&] { return net::Client::shared().sendAndWait(net::Request::get(service.url("wait"))).ok(); }},
        {"download", "download",
            [&] {
                // Empty means still running, while a held error that tests false means finished
                // well. Success therefore needs both: the wait ended, and the error inside is
                // unset.
                std::optional<net::Error> outcome;
                net::Download::Options options;
                options.request = net::Request::get(service.url("download"));
                options.destination = home() / "Downloads/file.png";
                options.partialFile = home() / "Downloads/file.png.part";
                auto download = net::Download::create(options, nullptr, [&](const net::Error& error) { outcome = error; });
                download->start();
                return runUntil([&] { return outcome.has_value(); }) && !*outcome;
            }},
        {"image loader", "image",
            [&] {
                std::optional<net::ImageLoadResult> result;
                net::ImageLoader::shared().load(service.url("image"), {}, [&](const net::ImageLoadResult& r) { result = r; });
                return runUntil([&] { return result.has_value(); }) && !result->error;
            }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Stops the test at the first kind that fails, since there may then be no recorded request
        // to read headers from.
        ASSERT_TRUE(kind.request());
        const auto sent = service.last(kind.path);
        EXPECT_EQ(sent.headers.value("User-Agent"), userAgent);
        EXPECT_EQ(sent.headers.value("Accept-Language"), languages);
    }
    net::ImageLoader::shared().clear();
}

TEST_F(ClientTest, RedirectsAreFollowedAndPostTurnsIntoGetOn303)
{
    // The Location has no host, so it is resolved against the URL that was asked for, and its
    // query must survive into the next request.
    service.on("POST", "old", Reply::withStatus(303).header("Location", "/new?from=old"));
    service.on("GET", "new", Reply::json({{"flag", true}}));
    const auto response = fetch(net::Request::post(service.url("old"), net::Body::json({{"a", 1}})));
    EXPECT_TRUE(response.ok());
    // The response reports the address that finally answered, not the one first requested.
    EXPECT_EQ(response.url, service.url("new?from=old"));
    const auto followed = service.last("new");
    EXPECT_EQ(followed.method, "GET");
    EXPECT_EQ(followed.query, "from=old");
    // The JSON body belonged to the POST; after a 303 the follow-up is a GET and must not carry it
    // along.
    EXPECT_TRUE(followed.body.empty());
}

} // namespace
