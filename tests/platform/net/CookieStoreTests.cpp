// The shared cookie store: what replaces what, which cookies an address gets (domain, path,
// Secure), plain domains and paths, removal and the version that follows every change.
#include "platform/net/CookieStore.h"

#include <gtest/gtest.h>

#include <thread>

using net::Cookie;
using net::CookieStore;

namespace {

// Keeps the order that cookiesForUrl returns, so comparisons against this list check the order as
// well as the membership.
std::vector<std::string> namesFor(const CookieStore& store, std::string_view url)
{
    std::vector<std::string> names;
    for (const auto& cookie : store.cookiesForUrl(url))
        names.push_back(cookie.name);
    return names;
}

TEST(CookieStore, TheSameNameDomainAndPathReplacesInPlace)
{
    CookieStore store;
    ASSERT_TRUE(store.setCookie({"a", "1", "example.com", "/"}));
    ASSERT_TRUE(store.setCookie({"b", "2", "example.com", "/"}));
    // Normalizing turns "Example.COM:8080" into "example.com" and the empty path into "/", so this
    // is the key of the first cookie. Value and flags change at index 0, and the size stays 2.
    ASSERT_TRUE(store.setCookie({"a", "3", "Example.COM:8080", "", true, true}));
    const auto kept = store.cookies();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], (Cookie{"a", "3", "example.com", "/", true, true})) << "port and case dropped, path made /";
    EXPECT_EQ(kept[1].name, "b");

    // Another path or domain is another cookie.
    ASSERT_TRUE(store.setCookie({"a", "4", "example.com", "/sub"}));
    // The leading dot belongs to the key: ".example.com" and "example.com" are stored side by
    // side, which with "/sub" makes four.
    ASSERT_TRUE(store.setCookie({"a", "5", ".example.com", "/"}));
    EXPECT_EQ(store.cookies().size(), 4u);

    EXPECT_FALSE(store.setCookie({"", "x", "example.com", "/"}));
    EXPECT_FALSE(store.setCookie({"n", "x", "", "/"}));
    // Dropping the port from ":80" leaves an empty domain, refused just like the literal empty one
    // above.
    EXPECT_FALSE(store.setCookie({"n", "x", ":80", "/"}));
    EXPECT_EQ(store.cookies().size(), 4u);
}

TEST(CookieStore, AnAddressGetsTheCookiesOfItsHostPathAndScheme)
{
    CookieStore store;
    store.setCookie({"root", "1", "example.com", "/"});
    // A path matches whole segments: "/app" covers "/app" and "/app/x" but not "/application".
    store.setCookie({"app", "1", "example.com", "/app"});
    // With its trailing slash this path covers "/app/deep/page" but not "/app/deep" itself.
    store.setCookie({"deep", "1", "example.com", "/app/deep/"});
    store.setCookie({"safe", "1", "example.com", "/", true});
    // The dot admits the host itself and its subdomains. "badexample.com" stays out because the
    // match has to begin at a label boundary.
    store.setCookie({"wide", "1", ".example.com", "/"});
    store.setCookie({"other", "1", "other.org", "/"});
    store.setCookie({"loop", "1", "127.0.0.1", "/"});

    // The expected lists also fix the order: longer paths come first ("/app/deep/", "/app", "/"),
    // and equal paths keep the order in which they were set, as root, safe, wide.
    struct Case {
        const char* url;
        std::vector<std::string> names;
    } cases[] = {
        {"http://example.com/", {"root", "wide"}},
        {"http://EXAMPLE.com:8080", {"root", "wide"}},
        {"https://example.com/index.html", {"root", "safe", "wide"}},
        {"http://example.com/app", {"app", "root", "wide"}},
        {"http://example.com/app/x?q=1", {"app", "root", "wide"}},
        {"http://example.com/application", {"root", "wide"}},
        {"http://example.com/app/deep/page", {"deep", "app", "root", "wide"}},
        {"http://example.com/app/deep", {"app", "root", "wide"}},
        {"http://www.example.com/", {"wide"}},
        {"http://badexample.com/", {}},
        {"http://example.com.evil.net/", {}},
        {"http://127.0.0.1:9000/x", {"loop"}},
        {"not an address", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesFor(store, c.url), c.names) << c.url;
}

TEST(CookieStore, RemovalAndVersion)
{
    CookieStore store;
    const auto start = store.version();
    store.setCookie({"a", "1", "example.com", "/"});
    const auto afterSet = store.version();
    EXPECT_NE(afterSet, start);
    store.setCookie({"a", "1", "example.com:80", ""});
    EXPECT_EQ(store.version(), afterSet) << "the same cookie again changes nothing";

    store.setCookie({"b", "2", "example.com", "/p"});
    // Removal needs name, domain and path to agree. The cookie lives at "/p", so "/" finds
    // nothing, while the next call succeeds because its domain is normalized first.
    EXPECT_FALSE(store.removeCookie("b", "example.com", "/"));
    EXPECT_TRUE(store.removeCookie("b", "EXAMPLE.com:443", "/p"));
    EXPECT_EQ(namesFor(store, "http://example.com/p"), std::vector<std::string>{"a"});

    // Read after the removal above, so the difference checked below can come from removeAllCookies
    // alone.
    const auto beforeClear = store.version();
    store.removeAllCookies();
    EXPECT_TRUE(store.cookies().empty());
    EXPECT_TRUE(store.cookiesForUrl("http://example.com/").empty());
    EXPECT_NE(store.version(), beforeClear);
}

TEST(CookieStore, HeaderValueAndDomains)
{
    // An empty value still writes its equals sign.
    EXPECT_EQ(CookieStore::headerValue({{"a", "1", "h"}, {"b", "", "h"}}), "a=1; b=");
    EXPECT_EQ(CookieStore::headerValue({}), "");
    struct Case {
        const char* host;
        const char* domain;
    } cases[] = {
        {"Example.COM:8080", "example.com"}, {".Example.com", ".example.com"}, {"[::1]:80", "[::1]"},
        {"[::1]", "[::1]"}, {"10.0.0.1", "10.0.0.1"}, {"", ""},
    };
    // In a bracketed IPv6 host the port is cut after the closing bracket, so the colons of "[::1]"
    // survive.
    for (const auto& c : cases)
        EXPECT_EQ(CookieStore::normalizedDomain(c.host), c.domain) << c.host;
}

TEST(CookieStore, ThreadsShareTheStore)
{
    CookieStore store;
    std::vector<std::thread> threads;
    // Four threads make 800 writes over the ten names c0 to c9, so ten cookies must remain however
    // the writes interleave. The values are not checked, since they depend on which thread wrote
    // last.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 200; ++i) {
                store.setCookie({"c" + std::to_string(i % 10), std::to_string(t), "example.com", "/"});
                (void)store.cookiesForUrl("http://example.com/");
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(store.cookies().size(), 10u);
}

} // namespace
