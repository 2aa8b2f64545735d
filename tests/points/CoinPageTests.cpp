// The virtual coin page against the fake service and the real web engine: its address (the
// server's scheme and host, the page path, the six query values each escaped on its own, absent
// ones left out), the removal of the page's back button after every load, no load on another
// origin, and a dump that never shows the token.
#include "tests/api/RequestTest.h"
#include "tests/ui/ScreenTest.h"

#include "points/LumoMyVirtualCoinViewController.h"

#include "api/LumoTokenHeaderHook.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/web/WebView.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::Reply;
using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr double kWebTimeout = 60;
constexpr const char* kToken = "tok-coin-7f3a";
// Holds the characters that would break a query if left as they are: "&" would start a new pair
// and "#" would cut off the rest as a fragment. On the wire the four separators must read
// %26%3D%23%3F and the space %20.
constexpr const char* kCoinName = "学习 币&=#?";
// Has a query of its own, so its "?" and "=" must be escaped too if it is to arrive as one value.
constexpr const char* kCoinIcon = "http://img.example/coin.png?size=2";

// The title and body go in as raw HTML, which lets a page bring its own button and links. The
// declared charset makes the engine read the Chinese text as UTF-8.
Reply coinPage(const std::string& title, const std::string& body)
{
    return Reply::text(
        "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>", "text/html; charset=utf-8");
}

class CoinPageTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // GTEST_SKIP returns from SetUp and the test body is then not run, but TearDown still is.
        // TearDown must therefore cope with a null navigation_ and a hook that was not installed.
        if (!kit::WebView::engineAvailable())
            GTEST_SKIP() << "the web engine needs an X display: run through tools/with-display.sh";
        // Only the fake service's address is given to the hook; the second service of the
        // other-origin test is not among them.
        LumoTokenHeaderHook::install({service.baseUrl()});
        // The login, the app code and the organisation record set here supply the six query
        // values: ORG7, 9, 42, the token, the coin name and the coin icon.
        auto login = LoginResultInfo::sharedLoginResult();
        login->userId = 42;
        login->accessToken = kToken;
        LumoConfig::sharedConfig().setAppCode("ORG7");
        auto firstPage = std::make_shared<LumoFirstPageConfig>();
        firstPage->orgConfig = std::make_shared<LumoOrgConfig>();
        firstPage->orgConfig->id = 9;
        firstPage->orgConfig->coinName = kCoinName;
        firstPage->orgConfig->coinIcon = kCoinIcon;
        LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
        // The coin page and the detail page it links to both have an element with the id back_btn,
        // while plain.html has none, so the removal can be seen both to succeed and to fail.
        service.on("GET", LumoMyVirtualCoinViewController::kPagePath,
            coinPage("我的学币", "<p id=\"back_btn\">返回</p><p>余额 12</p><a href=\"/wx/detail.html\">明细</a>"));
        service.on("GET", "wx/detail.html", coinPage("明细", "<p id=\"back_btn\">返回</p><p>+2 学习</p>"));
        service.on("GET", "wx/plain.html", coinPage("无按钮", "<p>plain</p>"));
    }

    // Lets go of the navigation first, then empties the hook's list of addresses so it does not
    // carry over into the next test. The base class comes last, because its SetUp ran first.
    void TearDown() override
    {
        navigation_.reset();
        LumoTokenHeaderHook::install({});
        ScreenTest::TearDown();
    }

    // The page as the personal centre opens it: made with the base address, titled, pushed.
    std::shared_ptr<LumoMyVirtualCoinViewController> open(const std::string& base)
    {
        auto screen = LumoMyVirtualCoinViewController::initWithUrlString(base);
        screen->setTitle("我的学币");
        // The empty controller underneath gives the page something to be popped back to.
        navigation_ = present(std::make_shared<kit::ViewController>());
        navigation_->pushViewController(screen, false);
        kit::testing::settle();
        return screen;
    }

    // Runs until the page has loaded `loads` times and the script of each load has answered.
    bool waitForScripts(const LumoMyVirtualCoinViewController& screen, std::size_t loads)
    {
        return runUntil(
            [&] {
                const auto log = screen.webView()->scriptLog();
                // The size is tested first, since back() on an empty log is undefined. The count
                // covers every script in the log and not just the removals, so loads must be at
                // least 1 and must include scripts run by the driver. An entry can be there before
                // its result, hence the check on the last one.
                return log.size() >= loads && log.back().result.has_value() && !screen.webView()->isLoading();
            },
            kWebTimeout);
    }

    // Has a path like a real server address, so a test can show that the path is dropped and not
    // kept in front of the page's own.
    std::string serverWithPath() const { return service.url("learning/api/"); }

    std::shared_ptr<kit::NavigationController> navigation_;
};

TEST_F(CoinPageTest, ThePageAddressKeepsOnlyTheServersSchemeAndHost)
{
    // The port belongs to the host and is kept, as with 8080 and 81. A path is replaced whole,
    // whether it has two segments or three, and a server address gives the same page with or
    // without its final slash.
    struct Case {
        const char* server;
        const char* page;
    } cases[] = {
        {"http://127.0.0.1:8080/learning/api/", "http://127.0.0.1:8080/wx/member-currency.html"},
        {"https://study.example.com/", "https://study.example.com/wx/member-currency.html"},
        {"https://study.example.com", "https://study.example.com/wx/member-currency.html"},
        {"http://study.example.com:81/a/b/c", "http://study.example.com:81/wx/member-currency.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LumoMyVirtualCoinViewController::pageAddressForServerAddress(c.server), c.page) << c.server;
}

TEST_F(CoinPageTest, TheQueryCarriesTheSixValuesInOrderEachEscapedOnItsOwn)
{
    const std::string base = LumoMyVirtualCoinViewController::pageAddressForServerAddress(serverWithPath());
    EXPECT_EQ(base, service.url("wx/member-currency.html"));
    auto screen = open(base);
    // The engine runs on the main loop: wait by running it.
    ASSERT_TRUE(runUntil([&] { return service.count(LumoMyVirtualCoinViewController::kPagePath) >= 1; }, kWebTimeout));
    const auto request = service.last(LumoMyVirtualCoinViewController::kPagePath);
    // The pairs are compared as a list, so a changed order, a missing value or an extra seventh
    // one would fail here.
    EXPECT_THAT(apitest::decodedPairs(request.query),
        ElementsAre(std::pair<std::string, std::string> {"orgCode", "ORG7"}, Pairs::value_type {"orgId", "9"},
            Pairs::value_type {"userId", "42"}, Pairs::value_type {"accessToken", kToken},
            Pairs::value_type {"coinName", kCoinName}, Pairs::value_type {"coinIconUrl", kCoinIcon}));
    // Spaces, Chinese and the query's own separators arrive escaped (UTF-8).
    EXPECT_THAT(request.query, HasSubstr("coinName=%E5%AD%A6%E4%B9%A0%20%E5%B8%81%26%3D%23%3F&"));
    // The address kept by the screen must equal the base plus the exact query the server received,
    // which shows that the engine did not escape anything a second time.
    EXPECT_EQ(screen->urlstr(), base + "?" + request.query);

    // The web view under the bar, as the page wants it.
    const auto& web = *screen->webView();
    // The screen is 375 by 667 and the bar takes 64 of the height, which leaves 603 for the web
    // view.
    EXPECT_EQ(web.frame(), (kit::Rect {0, 0, 375, 667 - 64}));
    EXPECT_EQ(web.backgroundColor(), LumoMyVirtualCoinViewController::kWebViewColor);
    EXPECT_FALSE(web.scrollView()->bounces());
    EXPECT_EQ(screen->view()->backgroundColor(), graphics::Color::white());
}

TEST_F(CoinPageTest, AbsentValuesLeaveTheirKeysOut)
{
    // Values are missing in different ways here: an empty app code, a null token, and an icon that
    // is not set on the new organisation record below. Each must drop its key as well, and not
    // leave a key with nothing after it.
    LumoConfig::sharedConfig().setAppCode({});
    LoginResultInfo::sharedLoginResult()->accessToken = foundation::Text();
    auto firstPage = std::make_shared<LumoFirstPageConfig>();
    // A new record is used because the one from SetUp already has an icon. What remains is the id,
    // the user and the coin name.
    firstPage->orgConfig = std::make_shared<LumoOrgConfig>();
    firstPage->orgConfig->id = 9;
    firstPage->orgConfig->coinName = "学币";
    LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    const std::string address = LumoMyVirtualCoinViewController::addressWithQuery("http://h/p");
    EXPECT_EQ(address, "http://h/p?orgId=9&userId=42&coinName=%E5%AD%A6%E5%B8%81");
    EXPECT_THAT(address, Not(HasSubstr("null")));

    // Without an organisation record its three keys go too.
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
    // The app code and token are still absent at this point, so the user id is the one value left.
    EXPECT_EQ(LumoMyVirtualCoinViewController::addressWithQuery("http://h/p"), "http://h/p?userId=42");
}

TEST_F(CoinPageTest, ThePagesBackButtonIsRemovedAfterEveryLoad)
{
    auto screen = open(service.url(LumoMyVirtualCoinViewController::kPagePath));
    ASSERT_TRUE(waitForScripts(*screen, 1));
    auto log = screen->webView()->scriptLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].script, LumoMyVirtualCoinViewController::kRemoveBackButtonScript);
    // The entry alone shows that the script was started; ok() shows that it ran through, which it
    // does not on a page without the button.
    EXPECT_TRUE(log[0].result->ok());

    // Navigating inside the page: the next page loses its back button too.
    ASSERT_TRUE(kit::testing::tapLink(*screen->webView(), "明细", kWebTimeout));
    ASSERT_TRUE(runUntil([&] { return screen->webView()->title() == "明细"; }, kWebTimeout));
    // The driver's link tap is a script of its own; the page's load adds the second removal.
    ASSERT_TRUE(waitForScripts(*screen, 3));
    // The log also holds the driver's tap, so the removals are picked out by their text before
    // they are counted.
    std::vector<kit::ScriptLogEntry> removals;
    for (const auto& entry : screen->webView()->scriptLog())
        if (entry.script == LumoMyVirtualCoinViewController::kRemoveBackButtonScript)
            removals.push_back(entry);
    ASSERT_EQ(removals.size(), 2u);
    ASSERT_TRUE(removals[1].result.has_value());
    EXPECT_TRUE(removals[1].result->ok());
    // Asks the page itself whether the element is gone, since the log tells only how the script
    // ended. The answer comes later through a callback on the main loop, so the optional stays
    // empty until then, and the value arrives as JSON text.
    std::optional<kit::ScriptResult> gone;
    screen->webView()->evaluateJavaScript(
        "document.getElementById('back_btn') === null", [&](const kit::ScriptResult& r) { gone = r; });
    ASSERT_TRUE(runUntil([&] { return gone.has_value(); }, kWebTimeout));
    EXPECT_EQ(gone->json, "true");

    // The bar's back button leaves the page.
    navigation_->popViewController(false);
    kit::testing::settle();
    EXPECT_NE(navigation_->topViewController(), screen);
}

TEST_F(CoinPageTest, APageWithoutABackButtonFailsTheScriptSilently)
{
    auto screen = open(service.url("wx/plain.html"));
    ASSERT_TRUE(waitForScripts(*screen, 1));
    const auto log = screen->webView()->scriptLog();
    ASSERT_EQ(log.size(), 1u);
    // The failure stays in the log: the user gets neither a message nor an alert.
    EXPECT_FALSE(log[0].result->ok());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(kit::testing::alert(), nullptr);
}

TEST_F(CoinPageTest, ABaseAddressOnAnotherOriginIsNotLoaded)
{
    // Serves the same page path as the first service, so the origin is the one thing that can make
    // the screen refuse it.
    testsupport::FakeService other;
    other.on("GET", LumoMyVirtualCoinViewController::kPagePath, coinPage("别处", "elsewhere"));
    // Three kinds of foreign base: another server, a file address, and text that is no address at
    // all.
    for (const std::string& base : {other.url(LumoMyVirtualCoinViewController::kPagePath),
             std::string("file:///etc/passwd"), std::string("not an address")}) {
        SCOPED_TRACE(base);
        auto screen = open(base);
        kit::testing::settle();
        // An address left as it was has no query added, so the token is not in it either.
        EXPECT_EQ(screen->urlstr(), base) << "the address is not completed";
        EXPECT_TRUE(screen->webView()->url().empty());
        EXPECT_FALSE(screen->webView()->isLoading());
    }
    // Counted at the other server, so a request would be noticed even if the screen did not show
    // it.
    EXPECT_EQ(other.count(LumoMyVirtualCoinViewController::kPagePath), 0u);
    EXPECT_THAT(kit::testing::dumpScreen(), Not(HasSubstr(kToken)));
}

TEST_F(CoinPageTest, TheDumpNeverShowsTheToken)
{
    auto screen = open(service.url(LumoMyVirtualCoinViewController::kPagePath));
    ASSERT_TRUE(waitForScripts(*screen, 1));
    // Makes sure the token really is in the address; without this the dump checks below could pass
    // for lack of anything to hide.
    ASSERT_THAT(screen->urlstr(), HasSubstr(kToken)) << "the page itself gets it";
    const std::string dump = kit::testing::dumpScreen();
    EXPECT_THAT(dump, Not(HasSubstr(kToken)));
    EXPECT_THAT(dump, Not(HasSubstr("accessToken")));
    // The page address itself is still in the dump, so the token is missing because it was left
    // out and not because the web view was.
    EXPECT_THAT(dump, HasSubstr(service.url(LumoMyVirtualCoinViewController::kPagePath)));
}

} // namespace
