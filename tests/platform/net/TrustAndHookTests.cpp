/*
 * Tests how the shared client decides whether to trust an HTTPS server and which requests get the
 * headers of its hook. The trust tests start an HTTPS service of their own, write a certificate
 * into the test's home, pin it for a host and compare the error code of a fetch. The hook tests
 * set a hook for chosen origins and look at the headers on the request or at those a service
 * received. Pins and hook live in the shared client, so the fixture's tear-down has to remove them
 * after each test.
 */
#include "tests/platform/net/NetTest.h"

#include "platform/net/Url.h"

#include <fstream>

using foundation::Json;
using nettest::NetTest;
using testsupport::FakeService;
using testsupport::Reply;
using testsupport::TestCertificate;

namespace {

class PinningTest : public NetTest {
protected:
    // Without a certificate the choice is left to the service, and the test reads it back with
    // certificate() to pin it.
    static FakeService::Options secure(std::optional<TestCertificate> certificate = std::nullopt)
    {
        return {.https = true, .certificate = std::move(certificate)};
    }
    // Stores the certificate in DER form and returns the path, since pin() takes a file.
    std::filesystem::path write(const TestCertificate& certificate, const std::string& name)
    {
        auto file = home() / name;
        certificate.writeDer(file);
        return file;
    }
};

TEST_F(PinningTest, PinnedCertificateDecidesTrust)
{
    FakeService https(secure());
    https.on("GET", "ping", Reply::json({{"flag", true}}));
    const auto right = write(https.certificate(), "https.cer");
    // Made for the same host names, so a refusal with it comes from the certificate being another
    // one and not from its names.
    const auto wrong = write(TestCertificate::make({"127.0.0.1", "localhost"}), "wrong.cer");

    // Not pinned: the system's trust store does not know the test certificate.
    EXPECT_EQ(fetch(net::Request::get(https.url("ping"))).error.code, net::ErrorCode::kServerCertificateUntrusted);

    ASSERT_TRUE(net::Client::shared().pin("127.0.0.1", right));
    const auto pinned = fetch(net::Request::get(https.url("ping")));
    EXPECT_TRUE(pinned.ok()) << pinned.error.message;

    // Pinning the same host again replaces the earlier pin; if both counted, the service would
    // still be trusted.
    ASSERT_TRUE(net::Client::shared().pin("127.0.0.1", wrong));
    const auto refused = fetch(net::Request::get(https.url("ping")));
    // The code tells the two refusals apart: untrusted when the host has no pin, cancelled
    // authentication when it has one that the server does not meet.
    EXPECT_EQ(refused.error.code, net::ErrorCode::kUserCancelledAuthentication) << refused.error.message;
    // Three fetches were made, but only the one with the right pin reached the service. The others
    // ended before the request was sent.
    EXPECT_EQ(https.count("ping"), 1u);
}

TEST_F(PinningTest, PinnedCertificateForAnotherHostNameIsRefused)
{
    // The chain leads to the pinned certificate, but it names another host.
    FakeService https(secure(TestCertificate::make({"service.example"})));
    https.on("GET", "ping", Reply::json({{"flag", true}}));
    // The service's own certificate is pinned, so the host name is the one thing that does not
    // fit.
    ASSERT_TRUE(net::Client::shared().pin("127.0.0.1", write(https.certificate(), "https.cer")));

    const auto refused = fetch(net::Request::get(https.url("ping")));
    EXPECT_EQ(refused.error.code, net::ErrorCode::kUserCancelledAuthentication) << refused.error.message;
    EXPECT_EQ(https.count("ping"), 0u);
}

TEST_F(PinningTest, ExpiredPinnedCertificateIsRefused)
{
    FakeService https(secure(TestCertificate::make({"127.0.0.1"}, -1)));
    https.on("GET", "ping", Reply::json({{"flag", true}}));
    EXPECT_EQ(fetch(net::Request::get(https.url("ping"))).error.code, net::ErrorCode::kServerCertificateUntrusted);
    // The certificate names the host and is the pinned one, which leaves its expiry as the ground
    // for refusal. A pin does not replace the check of the dates; it only changes the error code.
    ASSERT_TRUE(net::Client::shared().pin("127.0.0.1", write(https.certificate(), "https.cer")));
    EXPECT_EQ(fetch(net::Request::get(https.url("ping"))).error.code, net::ErrorCode::kUserCancelledAuthentication);
}

// The content decides, not the file name: all four names end in .cer, but plain text and an absent
// file are turned down, while a certificate is taken in PEM text as well as in the DER form used
// above.
TEST_F(PinningTest, OnlyCertificateFilesCanBePinned)
{
    const auto file = home() / "not.cer";
    std::ofstream(file) << "not a certificate";
    EXPECT_FALSE(net::Client::shared().pin("127.0.0.1", file));
    EXPECT_FALSE(net::Client::shared().pin("127.0.0.1", home() / "absent.cer"));
    const auto pem = home() / "pem.cer";
    std::ofstream(pem) << TestCertificate::make({"localhost"}).certificatePem;
    EXPECT_TRUE(net::Client::shared().pin("localhost", pem));
}

using HookTest = NetTest;

TEST_F(HookTest, HookHeadersGoOnlyToTheOriginsTheHookNames)
{
    FakeService other;
    service.on("GET", "mine", Reply::json({{"flag", true}}));
    other.on("GET", "theirs", Reply::json({{"flag", true}}));
    std::string token = "t-1";
    // The hook captures the token by reference, so the later assignments change what it gives out
    // without setting it again.
    net::Client::shared().setHeaderHook(
        {.origins = {service.baseUrl() + "api/"}, .headers = [&] { return net::Headers{{"X-Access-Token", token}}; }});

    EXPECT_TRUE(fetch(net::Request::get(service.url("mine"))).ok());
    EXPECT_TRUE(fetch(net::Request::get(other.url("theirs"))).ok());
    EXPECT_EQ(service.last("mine").headers.value("X-Access-Token"), "t-1");
    EXPECT_FALSE(other.last("theirs").headers.has("X-Access-Token"));
    // A request that declines the hook keeps only its own fields, even on a named origin.
    auto declining = net::Request::get(service.url("mine"));
    declining.takesHeaderHook = false;
    EXPECT_TRUE(fetch(declining).ok());
    EXPECT_FALSE(service.last("mine").headers.has("X-Access-Token"));

    // The token is read when the request is created, and an empty set adds nothing.
    token = "t-2";
    bool done = false;
    auto transfer = net::Client::shared().send(net::Request::get(service.url("mine")), [&](auto&) { done = true; });
    // Changed after send() has returned but before the loop runs. Both the transfer's request and
    // the header that arrives still hold t-2, so the hook is not asked again on the way.
    token = "t-3";
    EXPECT_EQ(transfer->request().headers.value("X-Access-Token"), "t-2");
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(service.last("mine").headers.value("X-Access-Token"), "t-2");
    net::Client::shared().setHeaderHook({.origins = {service.baseUrl()}, .headers = [] { return net::Headers(); }});
    EXPECT_TRUE(fetch(net::Request::get(service.url("mine"))).ok());
    EXPECT_FALSE(service.last("mine").headers.has("X-Access-Token"));
}

TEST_F(HookTest, AnAddressThatOnlyBeginsWithTheOriginsTextIsNotOfIt)
{
    net::Client::shared().setHeaderHook(
        {.origins = {service.baseUrl()}, .headers = [] { return net::Headers{{"X-Access-Token", "secret"}}; }});
    // The origin ends right after the port, with no slash, so the text appended below can change
    // which host or port is meant. With port 5123, adding "0/mine" gives port 51230. With
    // "@other.invalid" the part before the @ turns into user information and the host is
    // other.invalid. Programs disagree on a backslash before the @, and the header stays off there
    // too.
    const std::string origin = net::Url::parse(service.baseUrl())->origin();
    const struct {
        std::string address;
        bool carries;
    } cases[] = {
        {origin, true},
        {origin + "/mine", true},
        {origin + "?page=1", true},
        {origin + "#top", true},
        {origin + "0/mine", false},
        {origin + "@other.invalid/mine", false},
        {origin + "\\@other.invalid/mine", false},
    };
    for (const auto& [address, carries] : cases) {
        bool done = false;
        auto transfer = net::Client::shared().send(net::Request::get(address), [&](auto&) { done = true; });
        // The hook's headers are already on the request when send() returns, so the check needs no
        // answer from the made-up hosts.
        EXPECT_EQ(transfer->request().headers.has("X-Access-Token"), carries) << address;
        transfer->cancel();
        // Unlike a cancelled image load, a cancelled transfer still runs its completion. The loop
        // has to run until then, because the completion writes to the variable of this pass.
        ASSERT_TRUE(runUntil([&] { return done; })) << address;
    }
}

// Follows two redirects: same leads to /next on the first service, and next leads to landing on
// the other one. The headers must survive the first step and be gone after the second.
TEST_F(HookTest, RedirectToAnotherOriginDropsTheHookHeaders)
{
    FakeService other;
    other.on("GET", "landing", Reply::json({{"flag", true}}));
    service.on("GET", "same", Reply::withStatus(302).header("Location", "/next"));
    service.on("GET", "next", Reply::withStatus(307).header("Location", other.url("landing")));
    net::Client::shared().setHeaderHook(
        {.origins = {service.baseUrl()}, .headers = [] { return net::Headers{{"X-Access-Token", "secret"}}; }});

    const auto response = fetch(net::Request::get(service.url("same")));
    EXPECT_TRUE(response.ok()) << response.error.code << " " << response.error.message;
    // The response carries the address where the chain ended, not the one asked for.
    EXPECT_EQ(response.url, other.url("landing"));
    EXPECT_EQ(service.last("next").headers.value("X-Access-Token"), "secret");
    EXPECT_FALSE(other.last("landing").headers.has("X-Access-Token"));
}

} // namespace
