// The network core against the fake learning service: what each operation sends (bodies and
// headers), how answers and failures reach the callbacks and the user, the session-expiry
// alert, and certificate pinning.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/api/ApiTest.h"

#include "api/LumoTokenHeaderHook.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Screen.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/web/WebView.h"
#include "tests/support/fakeservice/TestCertificate.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace apitest {
namespace {

using foundation::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::FakeService;
using testsupport::Reply;

// The successful envelope that tests send back when they only look at the request. Its flag is
// true, so it takes the success path, and the result gives a test something to read.
const Json kOk = {{"flag", true}, {"result", {{"id", 7}}}};

// Turns the callback style of the core into plain return values. get and post start a request,
// wait for its end and hand back an Outcome, so a test can compare counts, answer and error in
// straight code.
class NetworkRequestTest : public ApiTest {
protected:
    // The callbacks write into the local outcome, so finish has to wait for the end before the
    // outcome is returned. Returning earlier would lose the answer.
    Outcome get(const std::string& path, const Json& params = Json::object())
    {
        Outcome outcome;
        core().getDataWithPath(path, params, outcome.success(), outcome.failure());
        finish(outcome);
        return outcome;
    }

    // The json argument picks the body: true sends JSON, false sends a form. Tests that look only
    // at the answer leave it at JSON.
    Outcome post(const std::string& path, const Json& params, bool json = true)
    {
        Outcome outcome;
        core().postDataWithPath(path, params, json, outcome.success(), outcome.failure());
        finish(outcome);
        return outcome;
    }

    // The texts pile up over the requests of one test. A test that makes several failing requests
    // therefore expects one entry for each message, or calls resetKit between them.
    static std::vector<std::string> toasts() { return kit::testing::overlayTexts(); }
};

// --- What is sent ---------------------------------------------------------------------------

TEST_F(NetworkRequestTest, GetSendsTheParametersAsAFormEncodedQuery)
{
    service.on("GET", "list", Reply::json(kOk));
    // One value of each kind the query writer must handle: number, text with reserved and
    // non-ASCII characters, boolean, list, nested object and null.
    const Json params = {{"page", 2}, {"name", "a b&c/é"}, {"flag", true}, {"Zone", Json::array({1, 2})},
        {"filter", {{"kind", "x"}}}, {"none", nullptr}};
    const auto outcome = get("list", params);

    EXPECT_EQ(outcome.successes, 1);
    // Keys come out in byte order, so the capital Zone precedes filter. A list repeats its key
    // with [], a nested key goes in brackets, true becomes 1, null leaves the bare key, and é is
    // encoded as its two UTF-8 bytes.
    EXPECT_EQ(
        service.last("list").query, "Zone[]=1&Zone[]=2&filter[kind]=x&flag=1&name=a%20b%26c%2F%C3%A9&none&page=2");
}

TEST_F(NetworkRequestTest, GetAppendsToAQueryThePathAlreadyHolds)
{
    service.on("GET", "list", Reply::json(kOk));
    get("list?orgId=3", {{"page", 1}});
    // The parameters are joined with & because the path has a question mark already. A second
    // question mark would make page part of the orgId value.
    EXPECT_EQ(service.last("list").query, "orgId=3&page=1");
}

TEST_F(NetworkRequestTest, AddressAndPathAreJoinedByExactlyOneSlash)
{
    service.on("GET", "a/b", Reply::json(kOk));
    // The four pairs cover a base address with and without its final slash, each with a path with
    // and without a leading one. The substr call drops the slash that baseUrl ends in.
    for (const auto& [base, path] : std::vector<std::pair<std::string, std::string>>{{service.baseUrl(), "a/b"},
             {service.baseUrl(), "/a/b"}, {service.baseUrl().substr(0, service.baseUrl().size() - 1), "a/b"},
             {service.baseUrl().substr(0, service.baseUrl().size() - 1), "/a/b"}}) {
        useServer(base, "");
        EXPECT_EQ(get(path).successes, 1) << base << " + " << path;
    }
    // All four spellings must have arrived under the same path. A doubled or missing slash would
    // be counted under another path, or reach no server.
    EXPECT_EQ(service.count("a/b"), 4u);
}

TEST_F(NetworkRequestTest, PostSendsJsonOrFormBodies)
{
    service.on("POST", "save", Reply::json(kOk));
    // title is put in first although it sorts last, so this order can tell a body that keeps the
    // given order from one that sorts its keys.
    const Json params = {{"title", "题目"}, {"count", 3}, {"open", false}, {"ids", {4, 5}}};

    post("save", params, true);
    auto request = service.last("save");
    EXPECT_EQ(request.headers.value("Content-Type"), "application/json");
    EXPECT_EQ(request.json(), params);
    // Only the JSON body keeps the order of insertion. The form body below sorts its keys, as the
    // GET query does, and so ends with title.
    EXPECT_EQ(request.json().begin().key(), "title") << "keys keep their order";

    post("save", params, false);
    request = service.last("save");
    EXPECT_EQ(request.headers.value("Content-Type"), "application/x-www-form-urlencoded");
    // The form follows the query rules: false becomes 0, ids is repeated once for each element,
    // and the title is percent-encoded from its UTF-8 bytes.
    EXPECT_EQ(request.body, "count=3&ids[]=4&ids[]=5&open=0&title=%E9%A2%98%E7%9B%AE");
}

TEST_F(NetworkRequestTest, UploadsSendTheFieldsThenTheFileWithItsMimeType)
{
    service.on("POST", "upload", Reply::json(kOk));
    // The number given as the file's kind chooses the content type text of the file part. These
    // pairs fix the mapping, so renumbering a kind would change what callers upload.
    const std::vector<std::pair<unsigned, std::string>> kinds
        = {{0, "image/png"}, {1, "image/jpg"}, {2, "audio/wav"}, {3, "audio/mp3"}, {4, "audio/m4a"}};
    for (const auto& [kind, mime] : kinds) {
        // The mime text goes into the data as well, so each round uploads different bytes and a
        // request left from the round before cannot pass for the current one.
        auto data = std::make_shared<const foundation::Bytes>(foundation::bytesOf("bytes-" + mime));
        auto file = std::make_shared<LumoUploadFileInfo>(data, "voice.bin", kind);
        Outcome outcome;
        // This form takes a full address, whereas the image upload below takes a path under the
        // server address.
        core().postDataWithPath(
            service.url("upload"), {{"b", 2}, {"a", "1"}}, file, true, outcome.success(), outcome.failure());
        finish(outcome);

        const auto request = service.last("upload");
        ASSERT_EQ(request.parts.size(), 3u) << mime;
        // The fields were given as b, a but are sent sorted, and the file comes after them. The
        // number 2 and the text "1" both travel as plain part text.
        EXPECT_EQ(request.parts[0].name, "a");
        EXPECT_EQ(request.parts[0].data, "1");
        EXPECT_EQ(request.parts[1].name, "b");
        EXPECT_EQ(request.parts[2].name, "file");
        EXPECT_EQ(request.parts[2].fileName, "voice.bin");
        EXPECT_EQ(request.parts[2].contentType, mime);
        EXPECT_EQ(request.parts[2].data, "bytes-" + mime);
        EXPECT_EQ(outcome.successes, 1);
    }
}

TEST_F(NetworkRequestTest, UploadFileInfoKeepsItsMimeTextForUnknownKinds)
{
    LumoUploadFileInfo info(nullptr, "a", 1);
    EXPECT_EQ(info.mimeTypeName(), "image/jpg");
    // Kind 9 has no mime text. The number is stored all the same, while the text of the last known
    // kind, image/jpg from the constructor's 1, stays in place.
    info.setMimeType(9);
    EXPECT_EQ(info.mimeType(), 9u);
    EXPECT_EQ(info.mimeTypeName(), "image/jpg");
}

TEST_F(NetworkRequestTest, ImageUploadsSendJpegLabelledPngUnderTheServerAddress)
{
    service.on("POST", "avatar", Reply::json(kOk));
    // Four bytes for each of 1200 by 900 pixels make 4,320,000 raw bytes, which the upload has to
    // bring within kImageMaxBytes.
    std::vector<std::uint8_t> rgba(1200 * 900 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13); // noise, so JPEG must work at it
    const auto image = graphics::Image::fromRgba(1200, 900, rgba);

    Outcome outcome;
    core().postImageWithPath("avatar", {{"userId", 1}}, image, outcome.success(), outcome.failure());
    finish(outcome);

    const auto request = service.last("avatar");
    const auto* file = request.part("file");
    ASSERT_NE(file, nullptr);
    // The file name and the content type both say png although the bytes start with the JPEG
    // marker FF D8. The test holds label and encoding separately, so a change to either one shows.
    EXPECT_EQ(file->fileName, "png");
    EXPECT_EQ(file->contentType, "image/png");
    EXPECT_TRUE(file->data.starts_with("\xFF\xD8")) << "JPEG bytes";
    EXPECT_LE(file->data.size(), LumoNetworkRequest::kImageMaxBytes);
    ASSERT_NE(request.part("userId"), nullptr);
}

TEST_F(NetworkRequestTest, WithoutAnImageTheImageUploadIsAPlainPost)
{
    service.on("POST", "avatar", Reply::json(kOk));
    Outcome outcome;
    // An empty image takes the upload down the ordinary post path. The file name a.jpg is then not
    // sent, and the false argument makes the body a form instead of JSON.
    core().postDataWithPath(
        "avatar", {{"userId", 1}}, graphics::Image(), "a.jpg", false, outcome.success(), outcome.failure());
    finish(outcome);
    const auto request = service.last("avatar");
    EXPECT_TRUE(request.parts.empty());
    EXPECT_EQ(request.headers.value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, "userId=1");
}

TEST_F(NetworkRequestTest, RequestsMadeOnABackgroundQueueCallBackOnTheMainThread)
{
    service.on("GET", "first", Reply::json(kOk));
    service.on("GET", "bad", Reply::withStatus(500));
    Outcome ok;
    Outcome failed;
    // Both callbacks append here without a lock. That works only because both run on the main
    // thread, which is the very thing the test checks.
    std::vector<bool> onMain;
    auto queue = foundation::DispatchQueue::serial("list");
    // The requests are started off the main thread, so a callback that simply ran on the caller's
    // queue would record false.
    queue->async([&] {
        core().getDataWithPath(
            "first", Json::object(),
            [&](const Json& answer) {
                onMain.push_back(foundation::RunLoop::isMainThread());
                ok.success()(answer);
            },
            nullptr);
        // Each request passes nullptr for the callback it does not expect. Should it end the other
        // way, its Outcome stays unfinished and the counts below fail.
        core().getDataWithPath("bad", Json::object(), nullptr, [&](const net::Error& error, bool reachable) {
            onMain.push_back(foundation::RunLoop::isMainThread());
            failed.failure()(error, reachable);
        });
    });
    // The lambdas hold references to locals of this test, so both requests must have ended before
    // the function returns.
    finish(ok);
    finish(failed);
    EXPECT_EQ(ok.successes, 1);
    EXPECT_EQ(failed.failures, 1);
    EXPECT_EQ(onMain, std::vector<bool>({true, true}));
}

TEST_F(NetworkRequestTest, EveryRequestCarriesUserAgentAndAcceptLanguage)
{
    // Seven languages are given, one more than the header carries. The weights fall from 1 by 0.1
    // for each language and stop at 0.5, so the seventh, it, is left out.
    setClientFacts([](LumoClientInfo& facts) {
        facts.executableName = "Lumo";
        facts.shortVersion = "2.3.1";
        facts.deviceModel = "Linux";
        facts.systemVersion = "6.1";
        facts.preferredLanguages = {"zh-Hans-CN", "en", "fr", "de", "ja", "ko", "it"};
    });
    kit::Screen::main().setScale(3);
    service.on("*", "x", Reply::json(kOk));

    get("x");
    post("x", Json::object());
    // A request of the client made outside the core, as downloads and image loads are.
    std::optional<net::Response> plain;
    // Going through the shared client directly shows that the headers are attached to the client's
    // requests, not just to those built by the core.
    net::Client::shared().send(net::Request::get(service.url("x")), [&](const net::Response& r) { plain = r; });
    ASSERT_TRUE(runUntil([&] { return plain.has_value(); }, 5));
    ASSERT_EQ(service.count("x"), 3u);
    for (const auto& request : service.requests("x")) {
        // The screen scale of 3 is written with two decimals. The word iOS is fixed text, as the
        // model here is Linux.
        EXPECT_EQ(request.headers.value("User-Agent"), "Lumo/2.3.1 (Linux; iOS 6.1; Scale/3.00)");
        EXPECT_EQ(request.headers.value("Accept-Language"),
            "zh-Hans-CN;q=1, en;q=0.9, fr;q=0.8, de;q=0.7, ja;q=0.6, ko;q=0.5");
    }
}

TEST_F(NetworkRequestTest, TheTokenGoesOnlyToTheServiceAndOnlyWhenThereIsOne)
{
    // A second server stands in for an upload target outside the configured service. It differs
    // from the service in its origin, which decides whether the token goes along.
    FakeService storage;
    service.on("GET", "me", Reply::json(kOk));
    storage.on("POST", "bucket", Reply::withStatus(204));
    const auto upload = [&] {
        Outcome outcome;
        auto file = std::make_shared<LumoUploadFileInfo>(std::make_shared<const foundation::Bytes>(), "f", 0);
        core().postDataWithPath(
            storage.url("bucket"), Json::object(), file, false, outcome.success(), outcome.failure());
        finish(outcome);
    };

    get("me");
    upload();
    EXPECT_FALSE(service.last("me").headers.has(LumoTokenHeaderHook::kHeaderName));

    // The same two requests run again with a token set. The first round showed that no header, not
    // even an empty one, is sent without a token.
    LoginResultInfo::sharedLoginResult()->accessToken = "tok-1";
    get("me");
    upload();
    EXPECT_EQ(service.last("me").headers.value(LumoTokenHeaderHook::kHeaderName), "tok-1");
    // The upload goes through the same core as the request above, so the missing header comes from
    // the target address and not from the kind of caller.
    EXPECT_FALSE(storage.last("bucket").headers.has(LumoTokenHeaderHook::kHeaderName));
}

TEST_F(NetworkRequestTest, TheTokenCrossesTheNetworkOnlyOverHttps)
{
    LoginResultInfo::sharedLoginResult()->accessToken = "tok-1";
    // Each case gives the configured http and https addresses, the request addresses with whether
    // they may carry the token, and whether the core must warn that no https address exists.
    struct Case {
        std::string http, https;
        std::vector<std::pair<std::string, bool>> carries;
        bool warned;
    } cases[] = {
        {"http://service.example", "", {{"http://service.example/x", false}}, true},
        {service.baseUrl(), "", {{service.url("x"), true}}, false},
        {"http://127.0.0.2:1", "", {{"http://127.0.0.2:1/x", false}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.http + " " + c.https);
        useServer(c.http, c.https);
        ::testing::internal::CaptureStderr();
        // This applies the new addresses without a request. It has to run inside the capture,
        // because the warning is written to stderr at this point.
        core().followConfiguration();
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Comparing the two truth values catches a missing warning as well as one that should not
        // be there.
        EXPECT_EQ(said.find("no https service address") != std::string::npos, c.warned) << said;
        for (const auto& [address, carries] : c.carries)
            EXPECT_EQ(LumoTokenHeaderHook::servesAddress(address), carries) << address;
    }
}

// --- Reading answers ------------------------------------------------------------------------

TEST_F(NetworkRequestTest, AnAnswerWithFlagFalseShowsItsMessageAndFailsWithoutError)
{
    service.on("GET", "x", Reply::json({{"flag", false}, {"msg", "没有权限"}, {"result", nullptr}}));
    const auto outcome = get("x");

    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    // The empty error is how a caller tells a refusal by the service from a failed transfer. The
    // message has been shown to the user already, so the caller need not show it again.
    EXPECT_FALSE(outcome.error);
    EXPECT_TRUE(outcome.reachable);
    EXPECT_THAT(toasts(), ElementsAre("没有权限"));
}

TEST_F(NetworkRequestTest, AnswersWithoutFlagAreSuccesses)
{
    // Only a flag that is present and false makes a failure. A bare list, an object without flag
    // and an empty body all count as success.
    const std::vector<std::pair<std::string, Reply>> cases = {
        {"list", Reply::json(Json::array({1, 2}))},
        {"result", Reply::json({{"result", {{"a", 1}}}})},
        {"flagTrue", Reply::json({{"flag", true}, {"msg", "ok"}})},
        {"empty", Reply::text("", "application/json")},
    };
    for (const auto& [path, reply] : cases) {
        service.on("*", path, reply);
        for (const bool isGet : {true, false}) {
            const auto outcome = isGet ? get(path) : post(path, Json::object());
            EXPECT_EQ(outcome.successes, 1) << path << (isGet ? " GET" : " POST");
            EXPECT_EQ(outcome.failures, 0) << path;
            // The caller gets the whole answer, envelope included. An empty body arrives as a null
            // value, and the test must not parse it, since an empty text is not valid JSON.
            EXPECT_EQ(outcome.answer, reply.body.empty() ? Json() : Json::parse(reply.body)) << path;
        }
    }
    EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(NetworkRequestTest, AGetAnswerThatIsNotJsonIsABadAnswerWhileTheNetworkIsUp)
{
    service.on("GET", "page", Reply::text("<html>maintenance</html>", "text/html"));
    const auto outcome = get("page");

    EXPECT_EQ(outcome.failures, 1);
    // The code says the body could not be read, and reachable stays true. No message is shown,
    // whereas a POST with such an answer shows the network message.
    EXPECT_EQ(outcome.error.code, net::ErrorCode::kInvalidJson);
    EXPECT_TRUE(outcome.reachable) << "not mistaken for a missing network";
    EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(NetworkRequestTest, AnAnswerNestedPastTheLimitFailsExactlyLikeOneThatIsNotJson)
{
    // lists(3) gives [[[]]], which is nested three deep, so the argument is the exact depth of the
    // text.
    const auto lists = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    std::string dictionaries;
    // Each round opens one more object under the key flag, and the innermost value is true. This
    // covers depth made of objects, which a limit that counted only lists would miss.
    for (int i = 0; i < 40000; ++i)
        dictionaries += R"({"flag":)";
    dictionaries += "true" + std::string(40000, '}');
    service.on("*", "not-json", Reply::text("{oops", "application/json"));
    // One level past the limit checks the boundary itself. The texts of 40000 levels check that a
    // depth far beyond it is refused in the same way and does not exhaust the stack.
    service.on("*", "past-limit", Reply::text(lists(foundation::kMaxNestingDepth + 1), "application/json"));
    service.on("*", "lists", Reply::text(lists(40000), "application/json"));
    service.on("*", "dictionaries", Reply::text(dictionaries, "application/json"));
    service.on("*", "at-limit", Reply::text(lists(foundation::kMaxNestingDepth), "application/json"));

    // The POST round fails four times, for not-json, past-limit, lists and dictionaries, which
    // makes the four messages expected at the end. The GET round adds none, and neither does
    // at-limit.
    for (const bool isGet : {true, false}) {
        const auto request = [&](const std::string& path) { return isGet ? get(path) : post(path, Json::object()); };
        // The plain syntax error is the yardstick: each text that is too deep must give the same
        // code and the same reachable value.
        const auto notJson = request("not-json");
        ASSERT_EQ(notJson.failures, 1);
        for (const std::string path : {"past-limit", "lists", "dictionaries"}) {
            const auto outcome = request(path);
            EXPECT_EQ(outcome.successes, 0) << path;
            EXPECT_EQ(outcome.failures, 1) << path;
            EXPECT_EQ(outcome.error.code, notJson.error.code) << path;
            EXPECT_EQ(outcome.error.code, net::ErrorCode::kInvalidJson) << path;
            EXPECT_EQ(outcome.reachable, notJson.reachable) << path;
        }
        const auto atLimit = request("at-limit");
        EXPECT_EQ(atLimit.successes, 1) << "at the limit";
        EXPECT_EQ(foundation::jsonDepth(atLimit.answer), foundation::kMaxNestingDepth);
    }
    // GET answers fail quietly, POST answers with the network message, deep or not.
    EXPECT_THAT(toasts(), ElementsAre(LumoNetworkRequest::kCheckNetworkMessage, LumoNetworkRequest::kCheckNetworkMessage,
                              LumoNetworkRequest::kCheckNetworkMessage, LumoNetworkRequest::kCheckNetworkMessage));
}

TEST_F(NetworkRequestTest, AnAnswerPastTheJsonLimitFailsAsUnreadableWithTheNetworkMessage)
{
    // Valid JSON either way: spaces pad it to the limit and one byte past it.
    const auto padded = [](std::size_t size) {
        // The object itself is 31 bytes long and resize fills the rest with spaces. Spaces after a
        // JSON value are allowed, so the two answers differ in size alone.
        std::string text = R"({"flag":true,"result":{"id":7}})";
        text.resize(size, ' ');
        return text;
    };
    service.on("GET", "at-limit", Reply::text(padded(foundation::limits::kMaxJsonAnswerBytes), "application/json"));
    service.on("GET", "past-limit", Reply::text(padded(foundation::limits::kMaxJsonAnswerBytes + 1), "application/json"));

    const auto atLimit = get("at-limit");
    EXPECT_EQ(atLimit.successes, 1);
    EXPECT_EQ(atLimit.answer.value("result", Json::object()).value("id", 0), 7);

    const auto pastLimit = get("past-limit");
    EXPECT_EQ(pastLimit.successes, 0);
    EXPECT_EQ(pastLimit.failures, 1);
    // Size has its own code, distinct from kInvalidJson, and here even a GET shows the network
    // message.
    EXPECT_EQ(pastLimit.error.code, net::ErrorCode::kCannotDecodeContentData);
    EXPECT_THAT(toasts(), ElementsAre(LumoNetworkRequest::kCheckNetworkMessage));
}

TEST_F(NetworkRequestTest, APostAnswerOfAnotherContentTypeOrNotJsonFailsWithTheNetworkMessage)
{
    // The body {} is valid JSON, so the content type alone must make this answer fail.
    service.on("POST", "xml", Reply::text("{}", "application/xml"));
    service.on("POST", "html", Reply::text("<html/>", "text/html"));
    for (const std::string path : {"xml", "html"}) {
        const auto outcome = post(path, Json::object());
        EXPECT_EQ(outcome.failures, 1) << path;
        EXPECT_TRUE(outcome.error) << path;
    }
    EXPECT_THAT(
        toasts(), ElementsAre(LumoNetworkRequest::kCheckNetworkMessage, LumoNetworkRequest::kCheckNetworkMessage));
}

TEST_F(NetworkRequestTest, OrgNotExistEmptiesTheApplicationCode)
{
    LumoConfig::sharedConfig().setAppCode("acme");
    service.on("GET", "x", Reply::json({{"flag", false}, {"msg", "机构不存在"}, {"errorCode", "ORG_NOT_EXIST"}}));
    get("x");
    EXPECT_EQ(LumoConfig::sharedConfig().appCode(), "");

    // The code has to be set again because the answer before has emptied it. The second answer is
    // also a failure, which shows that errorCode decides, not the false flag.
    LumoConfig::sharedConfig().setAppCode("acme");
    service.on("GET", "y", Reply::json({{"flag", false}, {"msg", "m"}, {"errorCode", "OTHER"}}));
    get("y");
    EXPECT_EQ(LumoConfig::sharedConfig().appCode(), "acme");
}

TEST_F(NetworkRequestTest, OnlyTheDirectObjectStorageUploadIsReadByItsServerHeader)
{
    FakeService storage;
    // The storage answers without an envelope or a body, so there is nothing to read but the
    // status and the Server header.
    storage.on("POST", "bucket", Reply::withStatus(200).header("Server", "AliyunOSS"));
    Outcome upload;
    auto file = std::make_shared<LumoUploadFileInfo>(std::make_shared<const foundation::Bytes>(), "f", 1);
    core().postDataWithPath(storage.url("bucket"), {{"key", "dir/f"}}, file, false, upload.success(), upload.failure());
    finish(upload);
    EXPECT_EQ(upload.successes, 1);
    // The answer is built from the header and the status. Its first key is spelled sever, and this
    // comparison holds that spelling.
    EXPECT_EQ(upload.answer, Json({{"sever", "AliyunOSS"}, {"stateCode", 200}}));

    // The service's own answers are read as envelopes whatever their server header says.
    service.on("GET", "x", Reply::json({{"flag", false}, {"msg", "no"}}).header("Server", "AliyunOSS"));
    const auto outcome = get("x");
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

// --- Cancelling, and callers that are gone -------------------------------------------------

TEST_F(NetworkRequestTest, ACancelledRequestEndsQuietly)
{
    service.on("*", "quick", Reply::withStatus(404));
    // A case starts a request and then cancels it at a chosen moment: on the wire, with the
    // failure already waiting, or when nothing was sent at all.
    struct Case {
        std::string name;
        std::function<LumoNetworkRequest::Transfer(Outcome&)> start;
        // Cancels once the request is under way.
        std::function<void(LumoTransfer&)> cancel;
    };
    const auto atOnce = [](LumoTransfer& transfer) { transfer.cancel(); };
    const std::vector<Case> cases = {
        {"GET on the wire",
            [](Outcome& o) { return core().getDataWithPath("slow", Json::object(), o.success(), o.failure()); },
            atOnce},
        {"POST on the wire",
            [](Outcome& o) { return core().postDataWithPath("slow", Json::object(), o.success(), o.failure()); },
            atOnce},
        {"failure already on its way to the main thread",
            [](Outcome& o) { return core().getDataWithPath("quick", Json::object(), o.success(), o.failure()); },
            [this](LumoTransfer& transfer) {
                // An ASSERT inside a lambda leaves only the lambda. If the request did not arrive
                // in time, the cancel is skipped and the checks after it report the case.
                ASSERT_TRUE(service.waitForRequests("quick"));
                // The pause lets the 404 reach the client while the main thread is blocked here,
                // so the failure is queued but not delivered. The cancel must still hold it back.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                transfer.cancel();
            }},
        {"request that could not be made",
            [](Outcome& o) { return core().failWithoutSending({-1000, "missing"}, o.failure()); }, atOnce},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The slow answer comes only after the cancel.
        testsupport::AnswerGate gate;
        // The gate holds the slow answer until it is opened, so no timing decides whether the
        // cancel comes first.
        service.on("*", "slow", gate.hold(Reply::json(kOk)));
        Outcome outcome;
        const auto transfer = c.start(outcome);
        c.cancel(*transfer);
        gate.open();
        // The loop has to run on after the cancel. Without it a late callback or message would
        // stay queued and the checks below would pass for the wrong reason.
        kit::testing::settle();
        EXPECT_FALSE(outcome.done());
        EXPECT_TRUE(transfer->isCancelled());
        EXPECT_THAT(toasts(), IsEmpty());
    }

    // Cancelling a request that has ended changes nothing.
    Outcome outcome;
    const auto transfer = core().getDataWithPath("quick", Json::object(), outcome.success(), outcome.failure());
    finish(outcome);
    // The end came first, so the transfer stays finished and is not marked cancelled, and the one
    // failure already reported is not repeated or withdrawn.
    transfer->cancel();
    EXPECT_TRUE(transfer->isFinished());
    EXPECT_FALSE(transfer->isCancelled());
    EXPECT_EQ(outcome.failures, 1);
}

TEST_F(NetworkRequestTest, TheOperationSlotKeepsARequestWithoutStoppingOrEndingIt)
{
    service.on("*", "slow", Reply::json(kOk).after(0.2));
    Outcome outcome;
    core().setOperation(core().getDataWithPath("slow", Json::object(), outcome.success(), outcome.failure()));
    // A second owner lets the test follow the transfer after the slot has been emptied.
    const auto held = core().operation();
    ASSERT_NE(held, nullptr);

    // Emptying the slot while the request is on the wire leaves it running.
    core().setOperation(nullptr);
    EXPECT_EQ(core().operation(), nullptr);
    EXPECT_FALSE(held->isCancelled());
    finish(outcome);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_TRUE(held->isFinished());

    // The core's own requests never fill it.
    get("slow");
    // A request made through get leaves the slot empty, so it holds only what a caller puts there
    // with setOperation.
    EXPECT_EQ(core().operation(), nullptr);
}

TEST_F(NetworkRequestTest, AScreenGoneBeforeItsAnswerIsNotCalledBack)
{
    // A screen binds its callbacks to itself, as every screen does.
    class Screen : public kit::ViewController {
    public:
        // The counter is shared rather than a member, so it can still be read after the screen
        // that would have raised it is gone.
        explicit Screen(std::shared_ptr<int> heard) : heard_(std::move(heard)) {}
        void load(const std::string& path)
        {
            // The callbacks hold the screen weakly. Capturing this is sound only because bindWeak
            // drops the call once the screen is gone. A strong pointer would keep the screen alive
            // until the answer.
            const auto self = weak_from_this();
            core().getDataWithPath(path, Json::object(),
                foundation::bindWeak(self, [this](const Json&) { ++*heard_; }),
                foundation::bindWeak(self, [this](const net::Error&, bool) { ++*heard_; }));
        }

    private:
        std::shared_ptr<int> heard_;
    };
    service.on("*", "list", Reply::json(kOk).after(0.2));
    service.on("*", "broken", Reply::withStatus(500).after(0.2));

    const auto heard = std::make_shared<int>(0);
    for (const char* path : {"list", "broken"}) {
        auto gone = std::make_shared<Screen>(heard);
        gone->load(path);
        // This drops the last owner while the answer is still 0.2 seconds away, once before a
        // success and once before a failure.
        gone.reset();
    }
    auto staying = std::make_shared<Screen>(heard);
    // This request starts last with the same delay, so the answers to the two gone screens are due
    // before its own.
    staying->load("list");
    EXPECT_TRUE(runUntil([&] { return *heard > 0; }, 5));
    kit::testing::settle();
    EXPECT_EQ(*heard, 1) << "only the screen that stayed heard its answer";
    // The failing request did reach the service, so the silence comes from the binding and not
    // from a request that was never sent.
    EXPECT_EQ(service.count("broken"), 1u);
}

// --- Failed transfers -----------------------------------------------------------------------

TEST_F(NetworkRequestTest, FailedTransfersShowTheirMessageAndPassTheError)
{
    // For an HTTP failure the expected code is the status itself, and for a time-out it is the
    // network error code. The message shown depends on that code.
    struct Case {
        std::string path;
        Reply reply;
        int code;
        std::string toast;
        // The idle time-out: short only where the case is the time-out, so that an answer slowed
        // by a busy machine never passes for one.
        double timeout = LumoNetworkRequest::kTimeoutInterval;
    };
    const std::vector<Case> cases = {
        {"restart", Reply::withStatus(503), 503, LumoNetworkRequest::kRestartingMessage},
        {"missing", Reply::withStatus(404), 404, LumoNetworkRequest::kCheckNetworkMessage},
        {"slow", Reply::json(kOk).after(5), net::ErrorCode::kTimedOut, LumoNetworkRequest::kTimeoutMessage, 0.5},
    };
    for (const auto& c : cases) {
        // The interval is set for each case because it stays on the core from one request to the
        // next.
        core().setTimeoutInterval(c.timeout);
        service.on("*", c.path, c.reply);
        for (const bool isGet : {true, false}) {
            // The reset clears the message of the run before, so the list below must hold exactly
            // one entry for this request.
            kit::testing::resetKit();
            show(std::make_shared<kit::ViewController>());
            const auto outcome = isGet ? get(c.path) : post(c.path, Json::object());
            EXPECT_EQ(outcome.failures, 1) << c.path;
            EXPECT_EQ(outcome.successes, 0) << c.path;
            EXPECT_EQ(outcome.error.code, c.code) << c.path;
            // A time-out or an error status does not count as a missing network. Only the
            // reachability status decides this value, as the next test shows.
            EXPECT_TRUE(outcome.reachable) << c.path;
            EXPECT_THAT(toasts(), ElementsAre(c.toast)) << c.path;
        }
    }
}

TEST_F(NetworkRequestTest, WithoutNetworkTheFailureSaysUnreachable)
{
    // No answer is registered for x. The failure must come from the network status, and reachable
    // is false here.
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    const auto outcome = get("x");
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.error.code, net::ErrorCode::kNotConnectedToInternet);
    EXPECT_FALSE(outcome.reachable);
    EXPECT_THAT(toasts(), ElementsAre(LumoNetworkRequest::kCheckNetworkMessage));
}

TEST_F(NetworkRequestTest, TheSessionExpiryAlertShowsForCodes101To199OnceUntilLogout)
{
    int logouts = 0;
    // The handler takes the place of the application's logout. Clearing the failure mark is part
    // of its job, because while the mark is set no further expiry alert appears.
    core().setBackToEnterpriseView([&] {
        ++logouts;
        core().setIsFailure(false);
    });
    const auto expire = [&](int code) {
        // Every answer has HTTP status 401, and only the code in the body varies. That code
        // decides whether the alert appears, while the caller sees 401 either way.
        service.on("*", "x", Reply::json({{"flag", false}, {"code", code}, {"msg", "登录已过期"}}, 401));
        return get("x");
    };

    // 100 and 200 lie just outside the range on either side, and 0 lies far below it. The next
    // loop takes both ends, 101 and 199, and a value between them.
    for (const int code : {100, 200, 0}) {
        EXPECT_EQ(expire(code).error.code, 401) << code;
        EXPECT_EQ(kit::testing::alert(), nullptr) << code;
    }
    for (const int code : {101, 150, 199}) {
        const auto first = expire(code);
        EXPECT_EQ(first.failures, 1);
        EXPECT_EQ(first.error.code, 401);
        auto alert = kit::testing::alert();
        ASSERT_NE(alert, nullptr) << code;
        EXPECT_EQ(alert->title(), "登录已过期");
        EXPECT_EQ(alert->buttonTitle(0), "确定");
        EXPECT_EQ(alert->numberOfButtons(), 1);

        const auto second = expire(code);
        EXPECT_EQ(second.failures, 1) << "failure still reported";
        EXPECT_EQ(kit::testing::alerts().size(), 1u) << "no second alert before logout";

        // Pressing the button runs the logout handler, which clears the mark, so the next code in
        // the loop can raise its own alert.
        EXPECT_TRUE(kit::testing::pressAlertButton("确定"));
        EXPECT_FALSE(core().isFailure());
    }
    EXPECT_EQ(logouts, 3);
    // An expired session shows no network message, not even for the codes outside the range, which
    // bring no alert either.
    EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(NetworkRequestTest, ASessionExpiryBodyThatIsNotJsonPassesTheDecodingError)
{
    service.on("GET", "x", Reply::text("expired", "text/plain", 401));
    const auto outcome = get("x");
    // The caller gets the decoding error in place of 401. Without a readable body there is no code
    // to compare with the range, so no alert appears.
    EXPECT_EQ(outcome.error.code, net::ErrorCode::kInvalidJson);
    EXPECT_EQ(kit::testing::alert(), nullptr);
}

// --- Pinning --------------------------------------------------------------------------------

class PinningTest : public NetworkRequestTest {
protected:
    // Both servers answer x, so the request counts tell which address was used. The resources
    // folder lies under the test's home, which gives each test control over the shipped
    // certificate.
    void SetUp() override
    {
        NetworkRequestTest::SetUp();
        foundation::AppFolders::setResources(home() / "resources");
        std::filesystem::create_directories(home() / "resources");
        secure.on("*", "x", Reply::json(kOk));
        service.on("*", "x", Reply::json(kOk));
        useServer(service.baseUrl(), secure.baseUrl());
    }

    // Writes the certificate where the core looks for it. It may follow useServer, because the
    // file is read at the first request or followConfiguration after a change of address, but it
    // has to come before that.
    void ship(const testsupport::TestCertificate& certificate)
    {
        certificate.writeDer(home() / "resources" / LumoNetworkRequest::kCertificateResource);
    }

    FakeService secure{FakeService::Options{.https = true}};
};

TEST_F(PinningTest, TheShippedCertificateLetsTheServiceIn)
{
    ship(secure.certificate());
    EXPECT_EQ(get("x").successes, 1);
    EXPECT_EQ(post("x", Json::object()).successes, 1);
    EXPECT_EQ(secure.count("x"), 2u);
}

TEST_F(PinningTest, ARefusedCertificateFailsWithoutFallingBackToHttp)
{
    // The other certificate is made for the same host, so a refusal shows that the certificate
    // itself is compared and not merely the name in it.
    const std::vector<std::pair<std::string, std::optional<testsupport::TestCertificate>>> cases = {
        {"another certificate", testsupport::TestCertificate::make({"127.0.0.1"})},
        {"no certificate shipped", std::nullopt},
    };
    for (const auto& [name, shipped] : cases) {
        std::filesystem::remove(home() / "resources" / LumoNetworkRequest::kCertificateResource);
        if (shipped)
            ship(*shipped);
        kit::testing::resetKit();
        show(std::make_shared<kit::ViewController>());

        for (const bool isGet : {true, false}) {
            const auto outcome = isGet ? get("x") : post("x", Json::object());
            EXPECT_EQ(outcome.failures, 1) << name;
            EXPECT_EQ(outcome.successes, 0) << name;
            // This code marks a refusal by the pin check. The test for other hosts relies on it to
            // tell such a refusal from an ordinary certificate failure.
            EXPECT_EQ(outcome.error.code, net::ErrorCode::kUserCancelledAuthentication) << name;
        }
        EXPECT_THAT(
            toasts(), ElementsAre(LumoNetworkRequest::kCheckNetworkMessage, LumoNetworkRequest::kCheckNetworkMessage))
            << name;
    }
    EXPECT_EQ(service.count("x"), 0u) << "nothing went to the HTTP address";
    // The configured address is still the https one, so the failure has not switched later
    // requests to plain http either.
    EXPECT_EQ(LumoConfig::sharedConfig().localConfig()->localServerConfig->serverAddress, secure.baseUrl());
}

TEST_F(PinningTest, TheCertificateIsReadOncePerChangeOfAddress)
{
    const auto shipped = home() / "resources" / LumoNetworkRequest::kCertificateResource;
    ship(secure.certificate());
    EXPECT_EQ(get("x").successes, 1);
    // With the file gone, the next two requests can succeed only with the certificate read for the
    // first one.
    std::filesystem::remove(shipped);
    EXPECT_EQ(get("x").successes, 1) << "no request reads the file again";
    EXPECT_EQ(post("x", Json::object()).successes, 1);

    // New addresses are pinned anew; a certificate that cannot be read then is a refusal that
    // lasts until the addresses change again.
    useServer(service.baseUrl(), secure.baseUrl() + "/");
    // The added slash names the same origin but is a different address text, and that is enough to
    // make the core read the certificate again. The file is missing now, so the request is
    // refused.
    EXPECT_EQ(get("x").error.code, net::ErrorCode::kUserCancelledAuthentication);
    EXPECT_FALSE(LumoTokenHeaderHook::servesAddress(secure.url("x")))
        << "no road carries the token to an origin that could not be pinned";
    ship(secure.certificate());
    // Putting the right file back does not help by itself, since the refusal was remembered
    // together with the address.
    EXPECT_EQ(get("x").error.code, net::ErrorCode::kUserCancelledAuthentication);
    useServer(service.baseUrl(), secure.baseUrl());
    EXPECT_EQ(get("x").successes, 1);
    // The four are the three requests before the change and the last one. The two refused ones did
    // not reach the service.
    EXPECT_EQ(secure.count("x"), 4u);
}

TEST_F(PinningTest, ThePlainHttpAddressBesideThePinnedOneGetsNoToken)
{
    ship(secure.certificate());
    useServer("http://service.example", secure.baseUrl());
    // This pins the new addresses without sending a request, so the test needs no server at
    // service.example.
    core().followConfiguration();
    EXPECT_TRUE(LumoTokenHeaderHook::servesAddress(secure.url("x")));
    EXPECT_FALSE(LumoTokenHeaderHook::servesAddress("http://service.example/x"));
}

TEST_F(PinningTest, OtherHostsAreValidatedNormallyNotAgainstTheShippedCertificate)
{
    // A storage host whose self-signed certificate is the shipped one: pinning would let it in,
    // normal validation does not.
    FakeService storage{
        FakeService::Options{.https = true, .certificate = testsupport::TestCertificate::make({"localhost"})}};
    storage.on("POST", "bucket", Reply::withStatus(200).header("Server", "AliyunOSS"));
    // Shipping the storage's own certificate makes the two rules give opposite results: the pin
    // check would accept this host, while normal validation refuses its self-signed certificate.
    ship(storage.certificate());
    Outcome outcome;
    auto file = std::make_shared<LumoUploadFileInfo>(std::make_shared<const foundation::Bytes>(), "f", 0);
    core().postDataWithPath("https://localhost:" + std::to_string(storage.port()) + "/bucket", Json::object(), file,
        false, outcome.success(), outcome.failure());
    finish(outcome);
    EXPECT_EQ(outcome.failures, 1);
    // The failure must come from normal validation, so any code but that of the pin check will do.
    EXPECT_NE(outcome.error.code, net::ErrorCode::kUserCancelledAuthentication);
}

// Tells whether a web view's load ended, and how.
struct LoadEnd : kit::WebViewDelegate {
    int finishes = 0;
    std::vector<kit::WebError> failures;
    void didFinishLoad(kit::WebView&) override { ++finishes; }
    void didFailLoad(kit::WebView&, const kit::WebError& error) override { failures.push_back(error); }
};

TEST_F(PinningTest, AWebPageOfThePinnedOriginPassesThePinCheckBeforeItGetsTheToken)
{
    if (!kit::WebView::engineAvailable())
        GTEST_SKIP() << "the web engine needs an X display: set DISPLAY or run through tools/with-display.sh";
    secure.on("GET", "page",
        Reply::text("<html><head><title>Service</title></head><body><img src=\"pic\"></body></html>", "text/html"));
    // The picture is fetched by the engine while it loads the page, which gives the test a request
    // that the page caused and the client did not ask for.
    secure.on("GET", "pic",
        Reply::text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>", "image/svg+xml"));
    // The engine's own network stack would take the service's certificate, as it takes one that a
    // public authority issued: only the pin check keeps a server with another one out.
    kit::WebView::trustCertificate("127.0.0.1", secure.certificate().certificatePem);
    LoginResultInfo::sharedLoginResult()->accessToken = "tok-9";
    struct Case {
        const char* name;
        bool shipsOwn;
        std::string https;
    };
    // The two addresses differ by the final slash so that each case counts as a change of address.
    // With equal texts the second case would keep the certificate read for the first.
    for (const auto& c : {Case{"another certificate shipped", false, secure.baseUrl() + "/"},
             Case{"the service's own shipped", true, secure.baseUrl()}}) {
        SCOPED_TRACE(c.name);
        ship(c.shipsOwn ? secure.certificate() : testsupport::TestCertificate::make({"127.0.0.1"}));
        useServer(service.baseUrl(), c.https);
        core().followConfiguration();
        auto ended = std::make_shared<LoadEnd>();
        auto page = std::make_shared<kit::WebView>(kit::Rect{0, 0, 320, 480});
        page->setDelegate(ended);
        page->loadRequest(kit::URLRequest(secure.url("page")));
        // The wait accepts either end and then for loading to stop, so the picture has been
        // requested before its headers are read. The long limit leaves the engine time to start.
        ASSERT_TRUE(runUntil([&] { return ended->finishes + ended->failures.size() > 0 && !page->isLoading(); }, 60));
        if (!c.shipsOwn) {
            ASSERT_EQ(ended->failures.size(), 1u);
            EXPECT_EQ(ended->failures[0].code, net::ErrorCode::kUserCancelledAuthentication);
            // The refusal has to come before the request is sent, since the token would travel in
            // its headers. A count of zero proves that order.
            EXPECT_EQ(secure.count("page"), 0u) << "the token never left for a server that failed the pin";
            continue;
        }
        EXPECT_EQ(page->title(), "Service");
        EXPECT_EQ(secure.last("page").headers.value(LumoTokenHeaderHook::kHeaderName), "tok-9");
        // A resource goes over the same road but, as before, without the token: no page can
        // make the client send it by naming an address of the service.
        EXPECT_FALSE(secure.last("pic").headers.has(LumoTokenHeaderHook::kHeaderName));
    }
}

} // namespace
} // namespace apitest
