/*
 * Covers the file server, the reading of JSON answers, the format of the standard headers and the
 * reachability status. The server test sends real HTTP requests over the loopback through fetch(),
 * while the reader and header tests work on values built by hand and need no fixture. The
 * reachability object is shared, and the fixture's tear-down puts it back to probing.
 */
#include "platform/net/FileServer.h"
#include "platform/net/ResponseReader.h"
#include "tests/platform/net/NetTest.h"

#include <fstream>

using foundation::Json;
using nettest::NetTest;
namespace fs = std::filesystem;

namespace {

class FileServerTest : public NetTest {
protected:
    // Builds a served folder with a file of the home outside it. The link inside the folder points
    // at that file, so a request can leave the folder without any parent step in its path.
    void SetUp() override
    {
        NetTest::SetUp();
        root = home() / "Library/served";
        fs::create_directories(root / "docs");
        std::ofstream(root / "docs/a.txt") << "hello file";
        std::ofstream(root / "index.html") << "<html>index</html>";
        std::ofstream(home() / "secret.txt") << "outside";
        fs::create_symlink(home() / "secret.txt", root / "link.txt");
    }
    fs::path root;
};

TEST_F(FileServerTest, ServesTheFolderReadOnlyAndRefusesPathsThatLeaveIt)
{
    net::FileServer server(root);
    server.setServiceType("_http._tcp.");
    std::string error;
    // Port 0 lets the system pick a free port, and the returned value is the one really bound,
    // which the addresses below need.
    const auto port = server.start("127.0.0.1", 0, &error);
    ASSERT_TRUE(port) << error;
    const std::string base = "http://127.0.0.1:" + std::to_string(*port) + "/";

    struct Case {
        std::string method, path;
        int status;
        std::string body;
    };
    // Paths are decoded before they are judged: %2E is a dot, so a%2Etxt finds a.txt. From docs,
    // two encoded parent steps lead to Library, which has no secret.txt, yet the answer is 403 and
    // not 404: leaving the folder decides, not whether the file exists.
    const Case cases[] = {
        {"GET", "docs/a.txt", 200, "hello file"},
        {"GET", "docs/a%2Etxt", 200, "hello file"},
        {"GET", "", 200, "<html>index</html>"},
        {"GET", "docs/none.txt", 404, ""},
        {"GET", "docs/%2e%2e/%2e%2e/secret.txt", 403, ""},
        {"GET", "%2E%2E%2Fsecret.txt", 403, ""},
        {"GET", "link.txt", 403, ""},
        {"POST", "docs/a.txt", 405, ""},
    };
    for (const auto& [method, path, status, body] : cases) {
        auto request = net::Request::get(base + path);
        request.method = method;
        const auto response = fetch(request);
        EXPECT_EQ(response.status, status) << method << " " << path;
        if (status == 200) {
            EXPECT_EQ(response.body, body) << path;
        }
        // Checked for the refusals as well, whose bodies must not carry the text of the file
        // outside.
        EXPECT_EQ(response.body.find("outside"), std::string::npos) << path;
    }
    auto ranged = net::Request::get(base + "docs/a.txt");
    // The range starts at byte 6, past the six bytes of "hello ", which leaves "file".
    ranged.setRange(6);
    EXPECT_EQ(fetch(ranged).body, "file");
    EXPECT_EQ(server.serviceType(), "_http._tcp.");

    // The first server is still running on this port, so the second start fails and fills in the
    // error text.
    net::FileServer second(root);
    EXPECT_FALSE(second.start("127.0.0.1", *port, &error));
    EXPECT_FALSE(error.empty());
}

TEST(ResponseReader, ReadsJsonOfAcceptedTypesOnly)
{
    net::Response response;
    response.status = 200;
    // text/html is among the types accepted by default, and the charset parameter does not get in
    // the way.
    response.headers.set("Content-Type", "text/html; charset=UTF-8");
    response.body = R"({"flag":true})";
    EXPECT_EQ(net::readJson(response).value, Json({{"flag", true}}));

    response.headers.set("Content-Type", "image/png");
    EXPECT_EQ(net::readJson(response).error.code, net::ErrorCode::kCannotDecodeContentData);
    // An empty list of accepted types turns the type check off, so the same image/png answer is
    // now read.
    EXPECT_TRUE(net::readJson(response, {}).value);

    // This is valid JSON, but a bare string at the top is refused, while the array further down is
    // accepted.
    EXPECT_EQ(net::decodeJson("\"text\"").error.code, net::ErrorCode::kInvalidJson);
    EXPECT_EQ(net::decodeJson("{oops").error.code, net::ErrorCode::kInvalidJson);
    // An empty body gives neither a value nor an error, so a caller can't take a missing value for
    // a failure.
    EXPECT_FALSE(net::decodeJson("").value);
    EXPECT_FALSE(net::decodeJson("").error);
    EXPECT_EQ(net::decodeJson("[1,null]").value, Json::parse("[1,null]"));
}

TEST(ResponseReader, AnswersNestedPastTheLimitAreBadJson)
{
    // Nests empty arrays: lists(2) is "[[]]". The depth at the limit still parses, one more does
    // not, and 40000 shows that input far past the limit gets an ordinary error too.
    const auto lists = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    const int limit = foundation::kMaxNestingDepth;
    EXPECT_TRUE(net::decodeJson(lists(limit)).value);
    for (const int levels : {limit + 1, 40000}) {
        const auto reading = net::decodeJson(lists(levels));
        EXPECT_FALSE(reading.value) << levels;
        EXPECT_EQ(reading.error.code, net::ErrorCode::kInvalidJson) << levels;
    }
}

TEST(StandardHeaders, FollowTheClientFormats)
{
    EXPECT_EQ(net::acceptLanguageHeader({"zh-Hans-CN", "en"}), "zh-Hans-CN;q=1, en;q=0.9");
    // The weight falls by 0.1 for each language and the list ends at 0.5, so six of the eight are
    // kept and g and h are dropped.
    EXPECT_EQ(net::acceptLanguageHeader({"a", "b", "c", "d", "e", "f", "g", "h"}),
        "a;q=1, b;q=0.9, c;q=0.8, d;q=0.7, e;q=0.6, f;q=0.5");
    EXPECT_EQ(net::userAgentHeader("Lumo", "3.2", "x86_64", "12.0", 2), "Lumo/3.2 (x86_64; iOS 12.0; Scale/2.00)");
    // A name outside ASCII is written in Latin letters, which keeps the header plain text. The
    // scale gets two decimals.
    EXPECT_EQ(net::userAgentHeader("学习", "1", "Linux", "1", 3), "xue xi/1 (Linux; iOS 1; Scale/3.00)");
}

using ReachabilityTest = NetTest;

TEST_F(ReachabilityTest, ProbeSeesALoopbackRouteAndTestsCanSetTheStatus)
{
    auto& reachability = net::Reachability::shared();
    reachability.setProbeHost("127.0.0.1");
    EXPECT_EQ(reachability.status(), net::NetworkStatus::ReachableViaWiFi);
    reachability.setProbeHost("not a host name .invalid");
    EXPECT_EQ(reachability.status(), net::NetworkStatus::NotReachable);

    // A set status takes the place of the probe. The simulated loss of connection is reported for
    // NotReachable and not for the mobile status.
    reachability.setStatus(net::NetworkStatus::ReachableViaWWAN);
    EXPECT_TRUE(reachability.isReachable());
    EXPECT_FALSE(reachability.simulatesNoConnection());
    reachability.setStatus(net::NetworkStatus::NotReachable);
    EXPECT_FALSE(reachability.isReachable());
    EXPECT_TRUE(reachability.simulatesNoConnection());
    // Gives up the set status, so the loopback probe decides again.
    reachability.useProbe();
    reachability.setProbeHost("127.0.0.1");
    EXPECT_TRUE(reachability.isReachable());
    reachability.setProbeHost("");
}

} // namespace
