// The help centre: the cookie host, login cookies only for the service's host, passValue closing
// only a presented page of its own origin, the status band and the pull-down clamp; the native
// help list: sections and rows, row heights, the article page, "反馈", failures.
#include "personal/help/FeedbackViewController.h"
#include "personal/help/HelpCenterViewController.h"
#include "personal/help/LumoHelpCenterViewController.h"
#include "tests/personal/PersonalCentreTest.h"

#include "foundations/personal/LumoServiceViewController.h"

#include "ui/screens/LumoWebViewController.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/net/CookieStore.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Upper bound for each wait on the web engine, for page loads and script answers alike. The wait
// for a presented page to close has its own, shorter limit.
constexpr double kHelpWebTimeout = 60;
constexpr const char* kHelpQnaPath = "helpAndSupport/helpQna";

class HelpCentreTest : public centretest::PersonalCentreTest {
protected:
    // The base class is set up first because the routes below are registered on its service. The
    // cookie store is shared by the whole process, so cookies left by an earlier test would
    // otherwise show up in loginCookieNames(). The two pages carry different titles, which is how
    // loaded() tells them apart.
    void SetUp() override
    {
        centretest::PersonalCentreTest::SetUp();
        net::CookieStore::shared().removeAllCookies();
        service.on("GET", "help/index.html",
            Reply::text("<html><head><title>帮助</title></head><body>help</body></html>", "text/html; charset=utf-8"));
        service.on("GET", "help/other.html",
            Reply::text("<html><head><title>别处</title></head><body>other</body></html>", "text/html; charset=utf-8"));
    }

    // The shared store outlives the fixture, so it is emptied here as well, and later tests in the
    // same process start without these login cookies.
    void TearDown() override
    {
        net::CookieStore::shared().removeAllCookies();
        centretest::PersonalCentreTest::TearDown();
    }

    // Gives every cookie in the store as "name@domain", not only the login ones, so an empty
    // result means that nothing at all was set. Sorting makes the comparison independent of the
    // order in which the store returns them.
    std::vector<std::string> loginCookieNames() const
    {
        std::vector<std::string> names;
        for (const auto& cookie : net::CookieStore::shared().cookies())
            names.push_back(cookie.name + "@" + cookie.domain);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Reaches the same fake server on the same port, but as localhost instead of 127.0.0.1. The
    // page is therefore really served, while its origin and cookie host differ from those of
    // service.url().
    std::string otherOriginUrl(const std::string& path) const
    {
        return "http://localhost:" + std::to_string(service.port()) + "/" + path;
    }

    // The title is the only sign of a finished load. Waiting for a title the web view already
    // shows succeeds at once, so two loads in a row need pages with different titles.
    bool loaded(const LumoHelpCenterViewController& page, const std::string& title)
    {
        return runUntil([&] { return page.webTitle() == title; }, kHelpWebTimeout);
    }

    // Waits until what the page's last script posted to the client has been handled: the answer
    // of a later script comes after it, and its handling is then queued on the main loop.
    void handled(LumoHelpCenterViewController& page)
    {
        run(page, "0");
        kit::testing::settle();
    }

    // Runs a script in the page and waits for its outcome.
    std::string run(LumoHelpCenterViewController& page, const std::string& script)
    {
        // Stays empty until the callback runs, which separates three results: the script's text,
        // "error" when the script failed, and "none" when no answer came in time. The last one
        // also fails the test through the expectation below.
        std::optional<std::string> outcome;
        page.webView()->evaluateJavaScript(script, [&](const kit::ScriptResult& result) {
            outcome = result.ok() ? result.text : "error";
        });
        EXPECT_TRUE(runUntil([&] { return outcome.has_value(); }, kHelpWebTimeout));
        return outcome.value_or("none");
    }
};

// The port belongs to the host and stays, while path and query go. An address without a scheme is
// not rejected: "help/index.html" gives its two segments joined by a double slash, and an empty
// address gives an empty host.
TEST(HelpCentreHost, CookieHostIsSchemeAndHostWithoutThePath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://help.example.com/center/index.html?a=1", "https://help.example.com"},
        {"http://10.0.0.2:8080/help/", "http://10.0.0.2:8080"},
        {"help/index.html", "help//index.html"},
        {"", ""},
    };
    for (const auto& [address, host] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(LumoHelpCenterViewController::cookieHostString(address), host);
    }
}

TEST_F(HelpCentreTest, LoginCookiesGoOnlyToTheServicesHost)
{
    // The other host comes first, while the store is still empty; in the reverse order the
    // service's cookies would already be there and hide the result. The cookies are checked right
    // after the call, without showing the page or waiting for a load.
    LumoHelpCenterViewController::initWithUrlString(otherOriginUrl("help/index.html"));
    EXPECT_THAT(loginCookieNames(), IsEmpty()) << "another host gets no login";

    LumoHelpCenterViewController::initWithUrlString(service.url("help/index.html"));
    EXPECT_THAT(loginCookieNames(), ElementsAre("accessToken@127.0.0.1", "orgId@127.0.0.1", "userId@127.0.0.1"));
}

TEST_F(HelpCentreTest, PassValueClosesOnlyAPresentedPageOfItsOwnOrigin)
{
    if (!kit::WebView::engineAvailable())
        GTEST_SKIP() << "the web engine needs an X display: run through tools/with-display.sh";
    auto root = present(std::make_shared<kit::ViewController>());

    // Pushed: the call changes nothing.
    auto pushed = LumoHelpCenterViewController::initWithUrlString(service.url("help/index.html"));
    root->pushViewController(pushed, false);
    ASSERT_TRUE(loaded(*pushed, "帮助"));
    // The function exists on the page's own origin even when the page is pushed, so what follows
    // tests how the message is handled, not whether the script is there.
    EXPECT_EQ(run(*pushed, "typeof passValue"), "function");
    run(*pushed, "passValue('x')");
    // A check that nothing happened means little before the message has arrived. Without this wait
    // the next expectation could pass simply because the call was still on its way.
    handled(*pushed);
    EXPECT_EQ(root->topViewController(), pushed);
    root->popViewController(false);
    kit::testing::settle();

    // Presented, on a page of another origin: no function, and a message is not heard.
    auto modal = LumoHelpCenterViewController::initWithUrlString(service.url("help/index.html"));
    // The page is the root of a stack of its own and the stack is what gets presented, so closing
    // is observed on root's presentedViewController() and not on a pop.
    auto stack = std::make_shared<LumoBaseNavigationController>(modal);
    stack->setNavigationBarHidden(true);
    root->presentViewController(stack, false);
    ASSERT_TRUE(loaded(*modal, "帮助"));
    // Loading in the same web view keeps the first page in its history, which the goBack() further
    // down relies on.
    modal->webView()->loadRequest(kit::URLRequest(otherOriginUrl("help/other.html")));
    ASSERT_TRUE(loaded(*modal, "别处"));
    EXPECT_EQ(run(*modal, "typeof passValue"), "undefined");
    // Goes straight to the message handler, since the wrapper function is absent here. A missing
    // passValue alone would not prove that a foreign page cannot close the screen.
    run(*modal, "window.webkit.messageHandlers.passValue.postMessage(null)");
    handled(*modal);
    EXPECT_TRUE(root->presentedViewController()) << "still presented";

    // Back on its own origin the call closes it.
    modal->webView()->goBack();
    ASSERT_TRUE(loaded(*modal, "帮助"));
    EXPECT_EQ(run(*modal, "typeof passValue"), "function");
    run(*modal, "passValue()");
    // The page need not be gone directly after the call, so each poll advances by 0.5 before
    // looking again.
    EXPECT_TRUE(runUntil([&] {
        advance(0.5);
        return !root->presentedViewController();
    }, 10));
}

TEST_F(HelpCentreTest, BandAboveThePageWhichCannotBePulledDown)
{
    if (!kit::WebView::engineAvailable())
        GTEST_SKIP() << "the web engine needs an X display: run through tools/with-display.sh";
    const kit::Size screen = kit::Screen::main().size();
    // Without a bar (the settings' entry) the band stands behind the status bar; under a shown
    // bar (the personal centre's) the page fills what the bar leaves and ends at the screen's foot.
    for (const bool barHidden : {true, false}) {
        SCOPED_TRACE(barHidden);
        auto page = LumoHelpCenterViewController::initWithUrlString(service.url("help/index.html"));
        auto stack = std::make_shared<LumoBaseNavigationController>(page);
        stack->setNavigationBarHidden(barHidden);
        show(stack, screen);
        ASSERT_TRUE(loaded(*page, "帮助"));
        const auto& web = *page->webView();
        const auto& subviews = page->view()->subviews();
        const auto webIndex = std::find(subviews.begin(), subviews.end(), page->webView()) - subviews.begin();
        // The band is found by its place, directly behind the web view in the subviews. With the
        // web view at index 0 there would be nothing behind it, and the subtraction below would
        // turn into a huge index.
        ASSERT_GT(webIndex, 0);
        const auto& band = subviews[std::size_t(webIndex - 1)];
        // The band keeps its frame in both passes; only its hidden flag follows the bar.
        EXPECT_EQ(band->frame(), (kit::Rect{0, 0, screen.width, 20}));
        EXPECT_EQ(band->backgroundColor(), LumoKitStyle::themeColor());
        EXPECT_EQ(band->isHidden(), !barHidden);
        EXPECT_DOUBLE_EQ(web.frame().origin.y, barHidden ? 20 : 0);
        // Measured in window coordinates, because under a shown bar the page's own view does not
        // start at the top of the screen and its local frame would not tell where the foot lies.
        const kit::Rect onScreen = web.convertRectTo(web.bounds(), nullptr);
        EXPECT_DOUBLE_EQ(onScreen.maxY(), screen.height) << "the page's foot is the screen's";
        // Stands for a pull down by 40 points; the offset must come straight back to zero.
        web.scrollView()->setContentOffset({0, -40});
        EXPECT_EQ(web.scrollView()->contentOffset(), (kit::Point{0, 0}));
    }
}

// --- The native list ----------------------------------------------------------------------------

Json helpAnswer()
{
    // The first category holds a short title, a title long enough to wrap and an item whose title
    // and content are null; the second category has a label but no items. The list must cope with
    // each of them.
    return {{"flag", true},
        {"result", Json::array({{{"categoryLabel", "账号"},
                                    {"items", Json::array({{{"id", 1}, {"title", "如何登录"}, {"content", "<p>登录</p>"}},
                                                  {{"id", 2},
                                                      {"title", "忘记密码以后怎样找回密码，以及找回以后如何修改成新的密码并重新登录"},
                                                      {"content", "<p>找回</p>"}},
                                                  {{"id", 3}, {"title", nullptr}, {"content", nullptr}}})}},
                       {{"categoryLabel", "课程"}, {"items", Json::array()}}})}};
}

class HelpListTest : public HelpCentreTest {
protected:
    // The answer for the help path has to be registered before this is called, since showing the
    // page sends the request. Being served is not enough: the rows are ready only once the
    // activity indicator has stopped.
    void open()
    {
        page = std::make_shared<HelpCenterViewController>();
        navigation = present(std::make_shared<kit::ViewController>());
        navigation->pushViewController(page, false);
        EXPECT_TRUE(served(kHelpQnaPath));
        EXPECT_TRUE(eventually([&] { return !page->activityIndicatorView()->isAnimating(); }));
    }

    std::shared_ptr<HelpCenterViewController> page;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(HelpListTest, SectionsRowsAndWhatTheyOpen)
{
    service.on("GET", kHelpQnaPath, Reply::json(helpAnswer()));
    open();
    EXPECT_EQ(service.last(kHelpQnaPath).param("orgId"), "3");
    auto& table = *page->tableView();
    ASSERT_EQ(table.numberOfSections(), 2);
    // The item with null title and content still counts as a row, and the empty category below
    // keeps its section and its heading.
    EXPECT_EQ(table.numberOfRows(0), 3);
    EXPECT_EQ(table.numberOfRows(1), 0);
    EXPECT_NE(kit::testing::findText("账号"), nullptr);
    EXPECT_NE(kit::testing::findText("课程"), nullptr);
    const double shortRow = *page->heightForRow(table, {0, 0});
    const double longRow = *page->heightForRow(table, {0, 1});
    EXPECT_GT(longRow, shortRow) << "a title over two lines makes a taller row";

    ASSERT_TRUE(kit::testing::tapText("如何登录"));
    kit::testing::settle();
    auto article = std::dynamic_pointer_cast<LumoWebViewController>(navigation->topViewController());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->htmlString(), "<p>登录</p>");
    navigation->popViewController(false);
    kit::testing::settle();

    ASSERT_TRUE(kit::testing::tapText("反馈"));
    kit::testing::settle();
    auto feedback = std::dynamic_pointer_cast<FeedbackViewController>(navigation->topViewController());
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->title(), "意见反馈");
}

class HelpListFailureTest : public HelpListTest, public ::testing::WithParamInterface<personaltest::FailureCase> { };

// The rows are loaded successfully first and only then are requests broken, so the refresh has
// something to lose. Both the stored sections and the text on screen are checked.
TEST_P(HelpListFailureTest, KeepsTheRowsShown)
{
    const auto& c = GetParam();
    service.on("GET", kHelpQnaPath, Reply::json(helpAnswer()));
    open();
    breakRequests(c, "GET", kHelpQnaPath);
    page->pullToRefresh();
    waitForFailure(c.getMessage, kHelpQnaPath, 2);
    EXPECT_EQ(page->helpCenterSectionInfos().size(), 2u);
    EXPECT_NE(kit::testing::findText("如何登录"), nullptr);
    expectOnlyCoreMessages(c, messages());
}

// The case's name becomes part of the test's name, so it must be unique and hold only characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Failures, HelpListFailureTest, ::testing::ValuesIn(personaltest::kFailureCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
