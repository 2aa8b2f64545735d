// The in-app web page over the real web engine and the fake learning service: the header fields
// of its loads (token only for the service's origins, cookies), signed game addresses, the one
// navigation the filter issues again, the loading cover, failures, history and the page title.
#include "ui/screens/LumoWebViewController.h"

#include "api/LumoTokenHeaderHook.h"
#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalApiKeyConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/web/WebView.h"
#include "platform/net/Client.h"
#include "platform/net/Url.h"
#include "tests/support/fakeservice/FakeService.h"

#include <gmock/gmock.h>

#include <fstream>
#include <optional>

using namespace kit::testing;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kToken = "tok-web";
// The engine starts slowly on a busy machine; waits on it end as soon as it answers.
constexpr double kWebTimeout = 60;

// The title is what the tests wait for: waitForPage compares it with webTitle(), so two pages in
// one test can be told apart only if their titles differ. Nothing is escaped, so markup given as
// the body stays markup.
Reply page(const std::string& title, const std::string& body = "")
{
    return Reply::text("<html><head><title>" + title + "</title></head><body>" + body + "</body></html>",
        "text/html; charset=utf-8");
}

std::string link(const std::string& href, const std::string& text)
{
    return "<p><a href=\"" + href + "\">" + text + "</a></p>";
}

// Two fake services run side by side. The token hook is installed for the base URL of service
// alone, so other plays the foreign host that must not receive the token.
class WebPageTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The skip returns from SetUp at once, leaving the login, hook and routes below unset.
        // GoogleTest still runs TearDown after it, which therefore has to work with a null
        // navigation.
        if (!kit::WebView::engineAvailable())
            GTEST_SKIP() << "the web engine needs an X display: set DISPLAY or run through tools/with-display.sh";
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        local->localApiKeyConfig = std::make_shared<LumoLocalApiKeyConfig>();
        // The signature digests below are computed with this key and the user name "u 1"; changing
        // either value means computing the literal in the signing test again.
        local->localApiKeyConfig->htmlGameKey = "test-game-key";
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
        login->accessToken = kToken;
        // The space is needed: it shows that the name is percent-encoded to u%201 both in the
        // address and in the text that is hashed.
        login->username = "u 1";
        LumoTokenHeaderHook::install({service.baseUrl()});

        service.on("GET", "start", page("Start", link(service.url("second"), "Second")));
        service.on("GET", "second", page("Second"));
        other.on("GET", "outside", page("Outside"));
    }

    void TearDown() override
    {
        // Releases the screens first, while the hook and the login are still in place, then
        // empties that shared state so that no token is left for the next test.
        navigation.reset();
        LumoTokenHeaderHook::install({});
        login->accessToken = "";
        login->username = "";
        KitTest::TearDown();
    }

    // Shows the screen pushed over a root screen, so that popping it can be seen.
    void open(const std::shared_ptr<LumoWebViewController>& screen)
    {
        // A second call within a test replaces the earlier navigation stack, so each screen opens
        // over a fresh root. A screen the test still holds lives on outside the stack.
        navigation = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        show(navigation);
        navigation->pushViewController(screen, false);
        settle();
    }

    bool waitForPage(const LumoWebViewController& screen, const std::string& title)
    {
        return runUntil([&] { return screen.webTitle() == title; }, kWebTimeout);
    }

    // Asks through the network client instead of the web engine, so a test can see what a server
    // answers to a bare request. Without a response in ten seconds the expectation fails and the
    // result is 0.
    int fetchStatus(const std::string& url)
    {
        std::optional<int> status;
        net::Client::shared().send(net::Request::get(url), [&](const net::Response& response) { status = response.status; });
        EXPECT_TRUE(runUntil([&] { return status.has_value(); }, 10));
        return status.value_or(0);
    }

    // Hidden covers count too, so 0 means that the cover has left the screen's view tree and is
    // not merely invisible.
    std::size_t covers(LumoWebViewController& screen) const
    {
        Query query;
        query.tag = LumoWebViewController::kCoverTag;
        query.visibleOnly = false;
        return findAll(query, screen.view().get()).size();
    }

    testsupport::FakeService service;
    testsupport::FakeService other;
    std::shared_ptr<LoginResultInfo> login = LoginResultInfo::sharedLoginResult();
    std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(WebPageTest, GameAddressesAreSignedAndKeepTheirWholeQuery)
{
    // MD5 of "u%201test-game-key".
    const std::string sign = "40bbf85ad0e0f2d51607c2d67510eae8";
    // A type=0 address gets username and sign appended after its untouched query, while type=1
    // passes as given. The second address holds another question mark inside its query; splitting
    // there and keeping one part would lose a=1 or b=2.
    struct Case {
        const char* address;
        std::string expected;
    } cases[] = {
        {"http://game.example/p?type=0&x=1", "http://game.example/p?type=0&x=1&username=u%201&sign=" + sign},
        {"http://game.example/p?a=1?type=0&b=2", "http://game.example/p?a=1?type=0&b=2&username=u%201&sign=" + sign},
        {"http://game.example/p?type=1&x=1", "http://game.example/p?type=1&x=1"},
    };
    // Signing is limited to the origins given to the hook, so the game host has to be listed
    // before the screens are made.
    LumoTokenHeaderHook::install({service.baseUrl(), "http://game.example"});
    for (const auto& c : cases)
        EXPECT_EQ(LumoWebViewController::initWithUrlString(c.address)->urlString(), c.expected) << c.address;
    // Called directly, the signer makes no origin check: it signs a bare path that
    // initWithUrlString leaves alone in the next test. An empty user name still yields the
    // username field, and the digest then covers just the key.
    EXPECT_EQ(LumoWebViewController::signedGameAddress("/g?type=0", "", "k"),
        "/g?type=0&username=&sign=" + std::string("8ce4b16b22b58894aa86c421e8759df3"))
        << "MD5 of \"k\"";
}

TEST_F(WebPageTest, OnlyGamePagesOfTheServiceAreSigned)
{
    // A page elsewhere (a scanned code, a link in data) that asks for the game's signature gets
    // the address as it was given.
    for (const std::string& address : {other.url("g?type=0"), std::string("https://game.example/p?type=0&x=1"),
             std::string("/g?type=0"), std::string("file:///g?type=0")}) {
        SCOPED_TRACE(address);
        const auto screen = LumoWebViewController::initWithUrlString(address);
        EXPECT_EQ(screen->urlString(), address);
        EXPECT_EQ(screen->urlString().find("sign="), std::string::npos);
    }
    EXPECT_THAT(LumoWebViewController::initWithUrlString(service.url("g?type=0"))->urlString(),
        ::testing::HasSubstr("&username=u%201&sign="));

    // The query recorded by the server shows what really went out, which urlString() alone cannot
    // prove.
    other.on("GET", "g", page("Game"));
    auto screen = LumoWebViewController::initWithUrlString(other.url("g?type=0"));
    open(screen);
    ASSERT_TRUE(waitForPage(*screen, "Game"));
    EXPECT_EQ(other.last("g").query, "type=0");
}

TEST_F(WebPageTest, AddressesFromDataNeverServeLocalFiles)
{
    // Paths and file addresses in service data load nothing: no local server starts, and the
    // engine is not sent to the disk.
    std::ofstream(home() / "secret.html") << "<html><head><title>Secret</title></head></html>";
    for (const std::string& address : {std::string("/"), std::string("/x"), (home() / "secret.html").string(),
             std::string("file:///"), "file://" + (home() / "secret.html").string(), std::string("ftp://127.0.0.1/"),
             std::string("javascript:document.title='Script'")}) {
        SCOPED_TRACE(address);
        auto screen = LumoWebViewController::initWithUrlString(address);
        open(screen);
        // These are read after open() has pushed the screen and let it settle, so a load started
        // by showing the screen would already be visible in one of them.
        EXPECT_EQ(screen->localOrigin(), "");
        EXPECT_FALSE(screen->webView()->isLoading());
        EXPECT_EQ(screen->webView()->url(), "");
        EXPECT_EQ(screen->webTitle(), "");
    }
}

TEST_F(WebPageTest, CookiesMakeOneHeaderInTheirOrder)
{
    auto screen = LumoWebViewController::initWithUrlString("http://x.example/");
    // Each pair is written as name=value followed by "; ", the last one included, and the number 2
    // reads the same as the text "2". A later call replaces the whole list, so a is gone after the
    // second one.
    screen->setCookies({{"a", foundation::Value("1")}, {"b", foundation::Value(2)}});
    EXPECT_EQ(screen->cookieString(), "a=1; b=2; ");
    screen->setCookies({{"b", foundation::Value("2")}});
    EXPECT_EQ(screen->cookieString(), "b=2; ");
}

TEST_F(WebPageTest, TheTokenGoesOnlyToTheServiceWithTheCookies)
{
    auto screen = LumoWebViewController::initWithUrlString(service.url("start"));
    screen->setCookies({{"a", foundation::Value("1")}, {"b", foundation::Value("2")}});
    open(screen);
    ASSERT_TRUE(waitForPage(*screen, "Start"));
    const auto request = service.last("start");
    EXPECT_EQ(request.headers.value("X-Access-Token"), kToken);
    EXPECT_THAT(request.headers.value("Cookie"), ::testing::HasSubstr("a=1; b=2"));

    auto outside = LumoWebViewController::initWithUrlString(other.url("outside"));
    // Asking for the token is not enough: the host decides, and this one is not among the hook's
    // origins.
    outside->setIsWithToken(true);
    open(outside);
    ASSERT_TRUE(waitForPage(*outside, "Outside"));
    ASSERT_EQ(other.count("outside"), 1u) << "not issued again for another host";
    EXPECT_FALSE(other.last("outside").headers.has("X-Access-Token"));
}

// The filter refuses the first navigation that may carry the token and loads the same address
// again with the token and cookies added. The tapped link therefore has to reach the server once,
// with both headers, and the next link without the token.
TEST_F(WebPageTest, OnlyTheFirstNavigationIsIssuedAgainWithTheToken)
{
    // Without the web views' own rule, the screen's filter is all that adds the token.
    kit::WebView::removeHeaderHook();
    service.on("GET", "one", page("One", link(service.url("two"), "Two")));
    service.on("GET", "two", page("Two"));
    // Starting from a text leaves the first address navigation to the tapped link, which the
    // filter then has to handle.
    auto screen = LumoWebViewController::initWithHtmlString(
        "<html><head><title>Text</title></head><body>" + link(service.url("one"), "One") + "</body></html>");
    screen->setIsWithToken(true);
    screen->setCookies({{"c", foundation::Value("3")}});
    open(screen);
    ASSERT_TRUE(waitForPage(*screen, "Text"));
    EXPECT_FALSE(screen->isFirstRequest()) << "the text itself is no navigation of an address";

    ASSERT_TRUE(tapLink(*screen->webView(), "One", kWebTimeout));
    ASSERT_TRUE(waitForPage(*screen, "One"));
    ASSERT_EQ(service.count("one"), 1u) << "the refused navigation never went out";
    EXPECT_EQ(service.last("one").headers.value("X-Access-Token"), kToken);
    EXPECT_THAT(service.last("one").headers.value("Cookie"), ::testing::HasSubstr("c=3"));
    // The flag reads against its name: it is false until the filter has issued its one navigation
    // again, and true from then on.
    EXPECT_TRUE(screen->isFirstRequest());

    ASSERT_TRUE(tapLink(*screen->webView(), "Two", kWebTimeout));
    ASSERT_TRUE(waitForPage(*screen, "Two"));
    EXPECT_FALSE(service.last("two").headers.has("X-Access-Token")) << "later navigations pass unchanged";
}

TEST_F(WebPageTest, NavigationsThatMayNotCarryTheTokenPassUnchanged)
{
    auto screen = LumoWebViewController::initWithHtmlString("<p>x</p>");
    screen->setIsWithToken(true);
    open(screen);
    const auto link = kit::WebNavigationType::LinkClicked;
    // Returning true lets the navigation go on as it is. The filter is called by hand with no
    // navigation behind it, so any request counted at the end could come only from a load it
    // issued itself.
    EXPECT_TRUE(screen->shouldStartLoad(*screen->webView(), kit::URLRequest(other.url("outside")), link));
    // Now the host would qualify, but there is no token to send.
    login->accessToken = "";
    EXPECT_TRUE(screen->shouldStartLoad(*screen->webView(), kit::URLRequest(service.url("one")), link));
    EXPECT_FALSE(screen->isFirstRequest()) << "the first navigation that may carry it is still to come";
    // A load issued again would have started before a later script answers; it is then let reach
    // the server.
    std::optional<std::string> answered;
    screen->webView()->evaluateJavaScript("0", [&](const kit::ScriptResult& result) { answered = result.text; });
    ASSERT_TRUE(runUntil([&] { return answered.has_value(); }, kWebTimeout));
    ASSERT_TRUE(runUntil([&] { return !screen->webView()->isLoading(); }, kWebTimeout));
    EXPECT_EQ(other.count("outside") + service.count("one"), 0u) << "nothing issued again";
}

TEST_F(WebPageTest, OneCoverShowsWhileAPageLoads)
{
    // The delay holds the page back long enough for the cover to be seen and counted.
    service.on("GET", "slow", page("Slow").after(1.5));
    auto screen = LumoWebViewController::initWithUrlString(service.url("slow"));
    open(screen);
    ASSERT_TRUE(runUntil([&] { return covers(*screen) > 0; }, kWebTimeout));
    // The engine may report a start more than once for one page.
    screen->didStartLoad(*screen->webView());
    EXPECT_EQ(covers(*screen), 1u);
    ASSERT_TRUE(screen->activityIndicator());
    EXPECT_TRUE(screen->activityIndicator()->isAnimating());
    EXPECT_EQ(screen->activityIndicator()->frame().size, kit::Size(32, 32));
    ASSERT_TRUE(waitForPage(*screen, "Slow"));
    // There is no settle after the title matches, so the cover must already be gone and the
    // spinner stopped by the time the title can be read.
    EXPECT_EQ(covers(*screen), 0u);
    EXPECT_FALSE(screen->activityIndicator()->isAnimating());
}

TEST_F(WebPageTest, AnInterruptedLoadSaysTheAddressIsWrong)
{
    // The engine does not show this content type as a page, so the load breaks off and ends in the
    // failure handler.
    service.on("GET", "file", Reply::bytes(std::string(64, 'x'), "application/octet-stream"));
    auto screen = LumoWebViewController::initWithUrlString(service.url("file"));
    open(screen);
    ASSERT_TRUE(runUntil([] { return !overlayTexts().empty(); }, kWebTimeout));
    EXPECT_THAT(overlayTexts(), ElementsAre("网址错误"));
    EXPECT_EQ(covers(*screen), 0u);

    // Other failures are silent.
    screen->didStartLoad(*screen->webView());
    kit::WebError refused{-1004, kit::kURLErrorDomain, "refused", ""};
    screen->didFailLoad(*screen->webView(), refused);
    EXPECT_EQ(covers(*screen), 0u);
    // Still a single entry: the first message remains on screen and the second failure has added
    // none.
    EXPECT_THAT(overlayTexts(), ElementsAre("网址错误"));
}

TEST_F(WebPageTest, BarButtonsGoBackThroughTheHistoryBeforePopping)
{
    auto screen = LumoWebViewController::initWithUrlString(service.url("start"));
    open(screen);
    ASSERT_TRUE(waitForPage(*screen, "Start"));
    ASSERT_TRUE(tapLink(*screen->webView(), "Second", kWebTimeout));
    ASSERT_TRUE(waitForPage(*screen, "Second"));

    kit::Button button;
    // Type 5 goes back one page while the web view has history and pops the screen once there is
    // none, so the same call is made twice with different results.
    screen->clickBarButtonItem(button, 5);
    ASSERT_TRUE(waitForPage(*screen, "Start"));
    EXPECT_EQ(navigation->topViewController(), screen);

    screen->clickBarButtonItem(button, 5);
    settle();
    EXPECT_NE(navigation->topViewController(), screen) << "nothing to go back to";

    // The same screen is pushed again with its web view still on Start, so tapping the link gives
    // it a page to go back to.
    navigation->pushViewController(screen, false);
    settle();
    ASSERT_TRUE(tapLink(*screen->webView(), "Second", kWebTimeout));
    ASSERT_TRUE(waitForPage(*screen, "Second"));
    // History exists at this point, which separates type 2 from type 5: the latter would have
    // returned to Start.
    screen->clickBarButtonItem(button, 2);
    settle();
    EXPECT_NE(navigation->topViewController(), screen) << "type 2 pops at once";
}

TEST_F(WebPageTest, TheBackItemPopsAndALocalFileLoads)
{
    // The name mixes non-ASCII characters with a space, so the file loads only if its path is
    // percent-encoded on the way to the engine.
    const auto path = home() / "本地 page.html";
    {
        // The inner block closes the stream, which flushes the page to disk before the screen asks
        // for it.
        std::ofstream file(path);
        file << "<html><head><title>Local</title></head><body>file</body></html>";
    }
    auto screen = LumoWebViewController::initWithFilePath(path.string());
    open(screen);
    ASSERT_TRUE(waitForPage(*screen, "Local"));
    EXPECT_EQ(screen->webView()->frame().size, kit::Size(375, 667 - 64));
    // The file is served under a secret path only: its port alone names nothing.
    const auto origin = net::Url::parse(screen->localOrigin());
    ASSERT_TRUE(origin);
    // The path has the form /secret/, so dropping the slash at each end turns 34 characters into
    // 32.
    const std::string secret = origin->path().substr(1, origin->path().size() - 2);
    EXPECT_EQ(secret.size(), 32u);
    // The same file name is asked for twice: at the root of the port it must not be found, and
    // under the secret path it must. localOrigin() ends in a slash, so the name is appended
    // directly.
    EXPECT_EQ(fetchStatus(origin->origin() + "/" + std::string("%E6%9C%AC%E5%9C%B0%20page.html")), 404);
    EXPECT_EQ(fetchStatus(screen->localOrigin() + "%E6%9C%AC%E5%9C%B0%20page.html"), 200);

    auto* back = findTag(1);
    ASSERT_TRUE(back);
    ASSERT_TRUE(tap(*back));
    settle();
    EXPECT_NE(navigation->topViewController(), screen);
}

} // namespace
