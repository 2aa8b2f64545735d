// The service tab's web page against the fake learning service and the real web engine: its
// host name and address from the server address, the login cookies (only for the service's
// origin, their marks, missing values), the load that carries them, no load without the link
// attribute, the layout, the scroll clamp, and the cookies after a logout and another login.
#include "foundations/personal/LumoServiceViewController.h"

#include "tests/api/ApiTest.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/session/LoginResultInfo.h"
#include "shell/LumoSessionFlow.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/web/WebView.h"
#include "platform/net/CookieStore.h"

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Reply;

namespace {

// A generous limit, because a real web engine has to load the page. Waiting ends as soon as the
// condition holds.
constexpr double kWebTimeout = 60;
// Has no leading slash, as the link attribute is joined to the host with one. Lookups of recorded
// requests add the slash themselves.
constexpr const char* kLink = "service/index.html";

// The names and values of a "Cookie" field, sorted.
std::vector<std::string> cookiePairs(const std::string& field)
{
    // Cuts at "; ": in "a=1; b=2" the first end is 3, which gives "a=1", and the next start is 5.
    // The last pair has no separator and runs to the end of the field. An empty field gives an
    // empty list.
    std::vector<std::string> pairs;
    std::size_t start = 0;
    while (start < field.size()) {
        auto end = field.find("; ", start);
        if (end == std::string::npos)
            end = field.size();
        pairs.push_back(field.substr(start, end - start));
        start = end + 2;
    }
    // Sorting makes the result independent of the order in which the engine sends the cookies.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

class ServicePageTest : public apitest::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // The cookie store is shared by the whole process, so it is emptied before and after each
        // test.
        net::CookieStore::shared().removeAllCookies();
        // A server address with a port and a path: the site lies under the host's root.
        useServer(service.url("learning/api/"), "");
        useLink(kLink);
        signIn(42, "tok-first", "ORG7");
        service.on("GET", kLink, [](const testsupport::RecordedRequest&) {
            return Reply::text("<html><head><title>服务</title></head><body>service</body></html>",
                "text/html; charset=utf-8");
        });
    }

    void TearDown() override
    {
        // The stack is released first, so the test no longer holds the page when the cookies and
        // the base fixture go.
        navigation_.reset();
        net::CookieStore::shared().removeAllCookies();
        ApiTest::TearDown();
    }

    // Tells two cases apart: nullopt leaves the attribute out, while "" adds it with an empty
    // value. Each call replaces the whole app configuration.
    static void useLink(const std::optional<std::string>& link)
    {
        foundation::Json attributes = foundation::Json::array();
        if (link)
            attributes.push_back({{"attrCode", LumoServiceViewController::kLinkAttributeCode}, {"attrValue", *link}});
        const foundation::Json modules = foundation::Json::array(
            {{{"moduleCode", LumoServiceViewController::kModuleCode}, {"moduleName", "服务"}, {"attributes", attributes}}});
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(modules));
    }

    // Sets both sources of the login cookies: user and token in the login result, organisation id
    // and code in the first page configuration. The configuration is built anew each time, so an
    // empty code leaves it unset and does not keep the one from an earlier call.
    static void signIn(long long userId, const std::string& token, const std::string& orgCode)
    {
        auto login = LoginResultInfo::sharedLoginResult();
        login->userId = userId;
        login->accessToken = token;
        auto firstPage = std::make_shared<LumoFirstPageConfig>();
        firstPage->orgConfig = std::make_shared<LumoOrgConfig>();
        firstPage->orgConfig->id = 7;
        if (!orgCode.empty())
            firstPage->orgConfig->code = orgCode;
        LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    }

    // Scheme, host and port without a trailing slash, the same form hostNameFromServerAddress
    // returns.
    std::string hostName() const { return "http://127.0.0.1:" + std::to_string(service.port()); }

    // Picks the login cookies out by name, so others in the store do not disturb the comparison.
    // The store's order is kept, and the tests compare against it.
    std::vector<net::Cookie> loginCookies() const
    {
        std::vector<net::Cookie> found;
        for (const auto& cookie : net::CookieStore::shared().cookies())
            if (std::find(std::begin(LumoServiceViewController::kCookieNames),
                    std::end(LumoServiceViewController::kCookieNames), cookie.name)
                != std::end(LumoServiceViewController::kCookieNames))
                found.push_back(cookie);
        return found;
    }

    // The screen the registry makes for the service tab, shown as a stack's root.
    std::shared_ptr<LumoServiceViewController> openPage()
    {
        // Goes through the registry instead of constructing the page, so the module code and class
        // name are tested along with it.
        auto screen = std::dynamic_pointer_cast<LumoServiceViewController>(
            LumoConfig::sharedConfig().entranceConfig().viewControllerByModuleCode(LumoServiceViewController::kModuleCode));
        EXPECT_TRUE(screen) << "the registry makes the service page by its class name";
        if (!screen)
            return nullptr;
        // Replaces the stack of an earlier call, so opening the page again starts with a new
        // screen.
        navigation_ = std::make_shared<kit::NavigationController>(screen);
        show(navigation_, {375, 667});
        return screen;
    }

    // The "Cookie" field of the page's next load, as the service received it.
    std::vector<std::string> cookiesOfLoad(std::size_t loads)
    {
        // The number is the total since the test began, not since the last call: a second page in
        // the same test has to ask for 2.
        EXPECT_TRUE(runUntil([&] { return service.count(std::string("/") + kLink) >= loads; }, kWebTimeout));
        const auto request = service.lastRequest(std::string("/") + kLink);
        // Returns a readable entry in place of a null access, so a load that never came shows up
        // as such in the failed comparison.
        if (!request)
            return {"no load"};
        return cookiePairs(request->headers.value("Cookie"));
    }

    // True means that the engine is not available and the test has to be skipped. GTEST_SKIP
    // returns only from the function it stands in, so each test calls it in its own body.
    bool needsEngine()
    {
        if (kit::WebView::engineAvailable())
            return false;
        return true;
    }

    std::shared_ptr<kit::NavigationController> navigation_;
};

TEST_F(ServicePageTest, HostAndAddressComeFromTheServerAddress)
{
    struct Case {
        const char* serverAddress;
        const char* hostName;
    } cases[] = {
        {"http://10.0.0.5:8080/learning/api/", "http://10.0.0.5:8080"},
        {"https://lumo.example.com/api", "https://lumo.example.com"},
        {"https://lumo.example.com", "https://lumo.example.com"},
        {"http:/only-one-slash/x", "http://only-one-slash"},
        {"nohost", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LumoServiceViewController::hostNameFromServerAddress(c.serverAddress), c.hostName) << c.serverAddress;

    // The server address ends in "learning/api/", yet the page's address starts at the host's
    // root.
    LumoServiceViewController page;
    EXPECT_EQ(page.hostName(), hostName());
    EXPECT_EQ(page.urlString(), hostName() + "/" + kLink);

    // A new page is built after each change of the configuration. A missing attribute, an empty
    // one and a missing configuration must all give an empty address, not the bare host.
    useLink(std::nullopt);
    EXPECT_EQ(LumoServiceViewController().urlString(), "") << "no address without the link attribute";
    useLink("");
    EXPECT_EQ(LumoServiceViewController().urlString(), "");
    LumoConfig::sharedConfig().setAppConfig(nullptr);
    EXPECT_EQ(LumoServiceViewController().urlString(), "");
}

TEST_F(ServicePageTest, LoginCookiesGoOnlyToTheServiceOrigin)
{
    // The first two hosts match the service in scheme, name and port, and the address's path
    // becomes the cookie's path, as with "/site/". The next four each differ: "localhost" by name
    // even though the port is the same, then the port, the scheme, and another host altogether.
    // The last two are no addresses.
    struct Case {
        std::string host;
        std::string path; // "" when none may be set
    } cases[] = {
        {hostName(), "/"},
        {hostName() + "/site/", "/site/"},
        {"http://localhost:" + std::to_string(service.port()), ""},
        {"http://127.0.0.1:1", ""},
        {"https://127.0.0.1:" + std::to_string(service.port()), ""},
        {"http://lumo.example.com", ""},
        {"not an address", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        // Without this, cookies set for an earlier host would still be there and hide that the
        // current one got none.
        net::CookieStore::shared().removeAllCookies();
        LumoServiceViewController::setCookiesByHostName(c.host);
        const auto cookies = loginCookies();
        if (c.path.empty()) {
            EXPECT_THAT(cookies, IsEmpty());
            continue;
        }
        // The domain carries no port. Over plain http the cookies are not marked secure, but they
        // are still marked httpOnly.
        EXPECT_EQ(cookies, (std::vector<net::Cookie>{{"userId", "42", "127.0.0.1", c.path, false, true},
                               {"orgId", "7", "127.0.0.1", c.path, false, true},
                               {"accessToken", "tok-first", "127.0.0.1", c.path, false, true},
                               {"orgCode", "ORG7", "127.0.0.1", c.path, false, true}}));
    }
}

TEST_F(ServicePageTest, LoginCookiesAreSecureOverHttpsAndLeaveOutMissingValues)
{
    // Only an https address is configured here, so that the host below belongs to the service's
    // origin.
    useServer("", "https://lumo.example.com:8443/api/");
    LumoServiceViewController::setCookiesByHostName("https://lumo.example.com:8443");
    const auto cookies = loginCookies();
    ASSERT_EQ(cookies.size(), 4u);
    for (const auto& cookie : cookies) {
        // Port 8443 is part of the origin check but not of the cookie's domain.
        EXPECT_EQ(cookie.domain, "lumo.example.com") << cookie.name;
        EXPECT_TRUE(cookie.secure && cookie.httpOnly) << cookie.name;
    }

    // Each case takes one source away and lists the cookies that remain. Without the first page
    // configuration both organisation cookies go; without the user both the id and the token go.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> names;
    } cases[] = {
        {"no token", [] { LoginResultInfo::sharedLoginResult()->accessToken = ""; }, {"userId", "orgId", "orgCode"}},
        {"no organisation code", [] { signIn(42, "tok", ""); }, {"userId", "orgId", "accessToken"}},
        {"no first page", [] { LumoConfig::sharedConfig().setFirstPageConfig(nullptr); }, {"userId", "accessToken"}},
        {"no user", [] { LoginResultInfo::sharedLoginResult()->copyInfoWithLoginResultInfo(nullptr); }, {"orgId", "orgCode"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case changed the login or the configuration, so everything is set again
        // before the next change.
        signIn(42, "tok", "ORG7");
        c.change();
        // Clears the store after the change, so the names found come from the next call alone.
        net::CookieStore::shared().removeAllCookies();
        LumoServiceViewController::setCookiesByHostName("https://lumo.example.com:8443");
        std::vector<std::string> names;
        for (const auto& cookie : loginCookies())
            names.push_back(cookie.name);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(ServicePageTest, ThePageLoadsWithTheLoginCookiesOfItsHost)
{
    if (needsEngine())
        GTEST_SKIP() << "the web engine needs an X display: set DISPLAY or run through tools/with-display.sh";
    // Placed before the load to show two things: it is not sent to the service, and setting the
    // login cookies does not remove it.
    net::CookieStore::shared().setCookie({"foreign", "x", "lumo.example.com", "/"});
    const auto page = openPage();
    ASSERT_TRUE(page);
    EXPECT_THAT(cookiesOfLoad(1),
        ElementsAre("accessToken=tok-first", "orgCode=ORG7", "orgId=7", "userId=42"));
    ASSERT_TRUE(runUntil([&] { return page->webTitle() == "服务"; }, kWebTimeout));
    EXPECT_THAT(net::CookieStore::shared().cookiesForUrl("http://lumo.example.com/"), ::testing::SizeIs(1))
        << "the foreign cookie stays with its host";

    // Between the status strip and the tab bar, the strip in the theme colour behind the page.
    const kit::Size screen = kit::Screen::main().size();
    const auto& web = *page->webView();
    // 20 are left for the status strip and 49 for the tab bar: on a screen 667 high the page gets
    // 667 - 49 - 20 = 598.
    EXPECT_EQ(web.frame(), (kit::Rect{0, 20, screen.width, screen.height - 49 - 20}));
    EXPECT_TRUE(navigation_->isNavigationBarHidden());
    const auto& subviews = page->view()->subviews();
    // Later subviews lie on top, so the strip is looked for directly before the web view. The
    // index must be above 0 or there would be nothing before it.
    const auto webIndex = std::find(subviews.begin(), subviews.end(), page->webView()) - subviews.begin();
    ASSERT_GT(webIndex, 0);
    const auto& strip = subviews[static_cast<std::size_t>(webIndex - 1)];
    EXPECT_EQ(strip->frame(), (kit::Rect{0, 0, screen.width, 20}));
    EXPECT_EQ(strip->backgroundColor(), LumoThemeConfig::currentThemeColor());

    // The page cannot be pulled down past its top.
    web.scrollView()->setContentOffset({0, -40});
    EXPECT_EQ(web.scrollView()->contentOffset(), (kit::Point{0, 0}));
}

TEST_F(ServicePageTest, NoLinkAttributeLoadsNothing)
{
    if (needsEngine())
        GTEST_SKIP() << "the web engine needs an X display: set DISPLAY or run through tools/with-display.sh";
    // Must come before the page is opened, which then finds no address to load.
    useLink(std::nullopt);
    const auto page = openPage();
    ASSERT_TRUE(page);
    kit::testing::settle();
    EXPECT_FALSE(page->webView()->isLoading()) << "no load is on its way";
    // Looks at requests to any path, so loading the bare host instead of the link would be noticed
    // too.
    EXPECT_THAT(service.requests(), IsEmpty()) << "not even the host's root";
    EXPECT_EQ(page->webView()->url(), "");
}

TEST_F(ServicePageTest, AfterLogoutAndAnotherLoginOnlyTheNewUsersCookiesGo)
{
    if (needsEngine())
        GTEST_SKIP() << "the web engine needs an X display: set DISPLAY or run through tools/with-display.sh";
    ASSERT_TRUE(openPage());
    // The first load has to be complete with the first user's cookies, or their absence later
    // would show nothing.
    EXPECT_THAT(cookiesOfLoad(1), ElementsAre("accessToken=tok-first", "orgCode=ORG7", "orgId=7", "userId=42"));

    // Runs the real session flow instead of clearing the store by hand, so the removal of the
    // cookies is part of the test.
    LumoSessionFlow::backToEnterpriseView({});
    kit::testing::settle();
    // Checked before the next login, as signing in and opening a page writes new cookies.
    EXPECT_THAT(loginCookies(), IsEmpty()) << "the login leaves with the session";

    // The next user's organisation has no code: the first user's must not go with the load.
    signIn(43, "tok-second", "");
    ASSERT_TRUE(openPage());
    // The organisation id is 7 for both users, so the missing orgCode is what shows that nothing
    // was left over from the first login.
    EXPECT_THAT(cookiesOfLoad(2), ElementsAre("accessToken=tok-second", "orgId=7", "userId=43"));
}

} // namespace
