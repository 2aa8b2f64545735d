// The plain data request: progress of the body on the main thread (with the announced length or
// -1), and the policy that answers from the response cache when it holds the address.
#include "platform/net/DataRequest.h"
#include "platform/net/ResponseCache.h"
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/platform/net/NetTest.h"

#include "platform/foundation/process/AppFolders.h"

using nettest::NetTest;
using testsupport::Reply;

namespace {

class DataRequestTest : public NetTest {
protected:
    struct Progress {
        std::int64_t received, expected;
    };

    // Turns the asynchronous request into a plain call by running the loop until the completion
    // fills the answer. If it never comes, the test fails here and the caller gets an empty
    // response instead of reading an unset optional.
    net::Response load(const std::string& path, net::CachePolicy policy = net::CachePolicy::ReturnCacheDataElseLoad)
    {
        std::optional<net::Response> answer;
        // Each load starts with an empty list, so the reports describe the latest request only.
        reports.clear();
        // The returned request is not kept, so the load has to complete without the caller holding
        // it.
        net::DataRequest::start(
            net::Request::get(service.url(path)), policy,
            [this](std::int64_t received, std::int64_t expected) { reports.push_back({received, expected}); },
            [&answer](const net::Response& response) { answer = response; });
        EXPECT_TRUE(runUntil([&] { return answer.has_value(); })) << path;
        return answer.value_or(net::Response());
    }

    std::vector<Progress> reports;
};

TEST_F(DataRequestTest, ProgressGrowsToTheBodyWithTheLengthOrMinusOne)
{
    // At 4000 bytes, trickled in steps of 1000, the body is long enough to give several progress
    // reports.
    const std::string body(4000, 'x');
    struct Case {
        const char* path;
        Reply reply;
        std::int64_t expected;
    } cases[] = {
        {"with-length", Reply::bytes(body).trickle(1000, 0.05), 4000},
        {"chunked", Reply::bytes(body).withoutLength().trickle(1000, 0.05), -1},
    };
    for (auto& c : cases) {
        service.on("GET", c.path, c.reply);
        const auto answer = load(c.path, net::CachePolicy::UseProtocolCachePolicy);
        EXPECT_EQ(answer.body, body) << c.path;
        ASSERT_GE(reports.size(), 2u) << c.path << ": the body came in pieces";
        std::int64_t last = 0;
        for (const auto& report : reports) {
            // Strictly greater, starting from 0: an empty or repeated report fails as well as one
            // that goes backwards.
            EXPECT_GT(report.received, last) << c.path;
            EXPECT_EQ(report.expected, c.expected) << c.path;
            last = report.received;
        }
        // Only an upper bound, because the last report may come before the full size; the body
        // comparison above proves that everything arrived.
        EXPECT_LE(last, 4000) << c.path;
    }
}

TEST_F(DataRequestTest, TheCachePolicyAnswersFromKeptDataAndKeepsOnlySuccesses)
{
    service.on("GET", "page.jpg", Reply::bytes("first", "image/jpeg"));
    EXPECT_EQ(load("page.jpg").body, "first");
    // The route now answers differently, so a second "first" can only come from kept data.
    service.on("GET", "page.jpg", Reply::bytes("second", "image/jpeg"));
    const auto cached = load("page.jpg");
    EXPECT_EQ(cached.body, "first");
    EXPECT_EQ(cached.status, 200);
    EXPECT_EQ(cached.mimeType(), "image/jpeg");
    EXPECT_EQ(service.count("page.jpg"), 1u) << "the second answer came from the cache";
    EXPECT_EQ(load("page.jpg", net::CachePolicy::UseProtocolCachePolicy).body, "second") << "the other policy loads";

    service.on("GET", "gone.jpg", Reply::withStatus(404));
    // The HTTP status itself becomes the error code.
    EXPECT_EQ(load("gone.jpg").error.code, 404);
    EXPECT_EQ(load("gone.jpg").error.code, 404);
    EXPECT_EQ(service.count("gone.jpg"), 2u) << "a failure is not kept";
    EXPECT_FALSE(net::ResponseCache::shared().find(service.url("gone.jpg")));
    EXPECT_EQ(net::ResponseCache::shared().folder().parent_path(), foundation::AppFolders::caches());
}

TEST_F(DataRequestTest, CancellingCompletesOnceWithMinus999)
{
    // Holding the answer keeps the request unfinished, so the cancel cannot lose a race against a
    // normal completion.
    testsupport::AnswerGate gate;
    service.on("GET", "slow", gate.hold(Reply::bytes("late")));
    int completions = 0;
    net::Error error;
    auto request = net::DataRequest::start(net::Request::get(service.url("slow")), net::CachePolicy::UseProtocolCachePolicy,
        {}, [&](const net::Response& response) {
            ++completions;
            error = response.error;
        });
    request->cancel();
    // The second cancel must be without effect; one more completion would raise the count checked
    // below.
    request->cancel();
    // Lets queued callbacks run before counting, so that a late or doubled completion is seen.
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(error.code, net::ErrorCode::kCancelled);
}

} // namespace
