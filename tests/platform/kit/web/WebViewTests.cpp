// The web view over the real web engine, against pages served on 127.0.0.1: loads, scripts,
// page messages, the delegate's say over navigations, history, failures, the header hook, the
// shared cookie jar, the transport that alone reaches a pinned origin, HTML texts and what the
// view draws, at which scale and in which font.
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScreenCapture.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/web/WebView.h"
#include "platform/net/Client.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpServer.h"
#include "tests/support/fakeservice/FakeService.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>

using namespace kit;
using ::testing::HasSubstr;

namespace {

// The engine starts slowly on a busy machine; waits on it end as soon as it answers.
constexpr double kWebTimeout = 60;

// A server of a few pages that keeps every request it gets.
class PageServer {
public:
    // The handler is called by the server for each request and keeps a copy before it answers. A
    // page that has loaded is therefore sure to have its request in the log.
    PageServer()
        : server_([this](const net::ServerRequest& request) {
            {
                std::lock_guard lock(mutex_);
                log_.push_back(request);
            }
            // Called after the lock's scope has closed: answer takes the same mutex, and a
            // std::mutex locked twice by one thread deadlocks.
            return answer(request);
        })
    {
        // Port 0 lets the system pick a free port, so several servers can live side by side. A
        // failed start leaves 0, which the fixture's SetUp checks for.
        port_ = server_.start("127.0.0.1", 0).value_or(0);
    }

    // The path is appended as it stands, so url("") is the bare origin without a slash, the form
    // the header hook is given.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    // Where a redirect or link of the pages leads to (another server). The pages are asked for by
    // the engine's own network process, so nothing this process sees orders a change before the
    // next answer: it is kept under the log's lock.
    void setElsewhere(std::string origin)
    {
        std::lock_guard lock(mutex_);
        elsewhere_ = std::move(origin);
    }

    // Returns copies made under the lock, so a test can go through them while the engine still
    // sends requests. The path must match exactly; an unknown one gives an empty list.
    std::vector<net::ServerRequest> requests(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        std::vector<net::ServerRequest> found;
        for (const auto& request : log_)
            if (request.path == path)
                found.push_back(request);
        return found;
    }

private:
    net::ServerResponse answer(const net::ServerRequest& request) const
    {
        // Copied in a scope of its own, so the pages below are built without holding the lock.
        std::string elsewhere;
        {
            std::lock_guard lock(mutex_);
            elsewhere = elsewhere_;
        }
        // Names the charset, because some pages carry Chinese text that must be read as UTF-8.
        auto page = [](std::string body) { return net::ServerResponse::text(200, std::move(body), "text/html; charset=utf-8"); };
        if (request.path == "/")
            return page("<html><head><title>Start</title></head><body>"
                        "<a href=\"/second\">Second</a> <a href=\"" + elsewhere + "/landing\">Away</a>"
                        "</body></html>");
        if (request.path == "/second")
            return page("<html><head><title>Second</title></head><body>two</body></html>");
        // The link leads to this server's own elsewhere. As the fixture points the two servers at
        // each other, the landing page of the second links back to the first.
        if (request.path == "/landing")
            return page("<html><head><title>Landing</title></head><body><a href=\"" + elsewhere
                + "/second\">Back</a></body></html>");
        // Two redirects that differ in their target: "/redirect" stays on this server with a
        // relative address, "/leave" goes to the landing page of the other one.
        if (request.path == "/redirect" || request.path == "/leave") {
            net::ServerResponse moved = net::ServerResponse::text(302, "");
            moved.headers.set("Location", request.path == "/redirect" ? "/second" : elsewhere + "/landing");
            return moved;
        }
        // Posts while the page is still being parsed, so a handler has to be registered before the
        // load.
        if (request.path == "/message")
            return page("<html><body><script>"
                        "window.webkit.messageHandlers.app.postMessage({n: 1, s: '你好'});"
                        "</script></body></html>");
        if (request.path == "/chinese")
            return page("<html><body style=\"margin:0;background:#fff\">"
                        "<p style=\"font-size:48px;color:#000\">学习中文</p></body></html>");
        // Puts the received Cookie field into the title, where a test can read it without a
        // script. This also shows cookies marked HttpOnly, which document.cookie would hide.
        if (request.path == "/echo")
            return page("<html><head><title>cookies:" + request.headers.value("Cookie")
                + "</title></head><body>echo</body></html>");
        if (request.path == "/links")
            return page("<html><head><title>Links</title></head><body><a href=\"/echo\">Echo</a></body></html>");
        // Sets cookies in both ways a page can: two by the answer's header fields and one by its
        // script.
        if (request.path == "/set") {
            auto answer = page("<html><head><title>Set</title><script>document.cookie = 'fromScript=j1; path=/';"
                               "</script></head><body>set</body></html>");
            answer.headers.add("Set-Cookie", "fromServer=s1; Path=/");
            // Limited to the path /set, so a later load of /echo must not carry it, and closed to
            // scripts by HttpOnly.
            answer.headers.add("Set-Cookie", "hidden=h1; Path=/set; HttpOnly");
            return answer;
        }
        // A type the web view does not display, which makes the load end as a failure although the
        // status is 200.
        if (request.path == "/file")
            return net::ServerResponse::text(200, std::string(64, 'x'), "application/octet-stream");
        return net::ServerResponse::text(404, "none");
    }

    // Mutable because requests and answer are const but still have to lock it.
    mutable std::mutex mutex_;
    std::vector<net::ServerRequest> log_;
    std::string elsewhere_;
    // Declared after the mutex, the log and the other origin: it is built after them and destroyed
    // before them, and its handler uses all three.
    net::HttpServer server_;
    int port_ = 0;
};

// Records what the web view tells its delegate; refuses navigations a rule picks.
struct WebViewRecorder : WebViewDelegate {
    // One question put to the delegate, kept whether or not the navigation was then allowed.
    struct Asked {
        URLRequest request;
        WebNavigationType type;
    };
    std::vector<Asked> asked;
    int starts = 0;
    int finishes = 0;
    std::vector<WebError> failures;
    // Left empty it allows every navigation. It is given the view so that it can start another
    // load from inside the question.
    std::function<bool(WebView&, const URLRequest&, WebNavigationType)> rule;

    bool shouldStartLoad(WebView& view, const URLRequest& request, WebNavigationType type) override
    {
        // Recorded before the rule runs, because a rule may itself load something; the refused
        // request then still stands ahead of its replacement in the list.
        asked.push_back({request, type});
        return !rule || rule(view, request, type);
    }
    void didStartLoad(WebView&) override { ++starts; }
    void didFinishLoad(WebView&) override { ++finishes; }
    void didFailLoad(WebView&, const WebError& error) override { failures.push_back(error); }

    // A load ends by finishing or by failing. waitForLoad counts both alike, so waiting for a load
    // that fails does not run into the timeout.
    int ends() const { return finishes + static_cast<int>(failures.size()); }
    std::vector<std::string> askedUrls() const
    {
        std::vector<std::string> urls;
        for (const auto& a : asked)
            urls.push_back(a.request.url);
        return urls;
    }
};

// Holds two servers, a web view and the recorder as its delegate. Tests start a load or tap a link
// and then call waitForLoad, which keeps count of the ends already waited for.
class WebViewTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // GTEST_SKIP returns from this function alone. A derived SetUp goes on after it and has to
        // ask IsSkipped itself, and TearDown still runs, then with no web view made.
        if (!WebView::engineAvailable())
            GTEST_SKIP() << "the web engine needs an X display: set DISPLAY or run through tools/with-display.sh";
        ASSERT_NE(server_.port(), 0);
        ASSERT_NE(other_.port(), 0);
        // The ports are known once both servers have started, so the links between them are set
        // here and not at construction.
        server_.setElsewhere("http://127.0.0.1:" + std::to_string(other_.port()));
        other_.setElsewhere("http://127.0.0.1:" + std::to_string(server_.port()));
        webView_ = std::make_shared<WebView>(Rect{0, 0, 320, 400});
        webView_->setDelegate(recorder_);
    }

    void TearDown() override
    {
        // The view goes first, while the jar and the hook it uses are still in place. Those are
        // static settings shared by all web views and would otherwise reach into the next test.
        webView_.reset();
        WebView::removeCookieJar();
        WebView::removeHeaderHook();
        WebView::setStandardHeaders({});
        KitTest::TearDown();
    }

    // Runs the loop until one more load has ended.
    bool waitForLoad()
    {
        // Starts from the ends counted at the last wait, not from the present ones. If a link's
        // load is over before this is called, ends() is already 2 with ended_ at 1, and the wait
        // returns at once instead of waiting for a third.
        const int before = ended_;
        // An end alone is not enough, since another load may already be under way; the view must
        // also have come to rest.
        const bool ended = runUntil([&] { return recorder_->ends() > before && !webView_->isLoading(); }, kWebTimeout);
        // Takes the present count, so ends that came together are used up by one wait.
        ended_ = recorder_->ends();
        return ended;
    }

    // True means that the load ended, not that it succeeded. Tests of failures rely on this and
    // look at the recorder for the outcome.
    bool load(const std::string& url)
    {
        webView_->loadRequest(URLRequest(url));
        return waitForLoad();
    }

    // Turns the engine's later answer into a return value by running the loop until the completion
    // has been called.
    ScriptResult run(const std::string& script)
    {
        std::optional<ScriptResult> result;
        webView_->evaluateJavaScript(script, [&](const ScriptResult& r) { result = r; });
        EXPECT_TRUE(runUntil([&] { return result.has_value(); }, kWebTimeout)) << script;
        // After a timeout the caller gets a result that carries an error, so ok() is false and
        // there is no empty optional to read.
        return result.value_or(ScriptResult{{}, {}, "no answer"});
    }

    PageServer server_;
    // Same host but another port, which makes it a different origin for headers, while cookies,
    // which go by host, do not tell the two apart.
    PageServer other_;
    std::shared_ptr<WebViewRecorder> recorder_ = std::make_shared<WebViewRecorder>();
    std::shared_ptr<WebView> webView_;
    int ended_ = 0;
};

TEST_F(WebViewTest, APageLoadsAndItsScriptsAnswer)
{
    ASSERT_TRUE(load(server_.url("/")));
    EXPECT_EQ(recorder_->finishes, 1);
    EXPECT_TRUE(recorder_->failures.empty());
    EXPECT_GE(recorder_->starts, 1);
    // Exactly one question: the load asks once and the page brings no further navigation.
    ASSERT_EQ(recorder_->asked.size(), 1u) << "the app's own load goes by the delegate too";
    EXPECT_EQ(recorder_->asked[0].type, WebNavigationType::Other);
    EXPECT_EQ(webView_->title(), "Start");
    EXPECT_EQ(webView_->url(), server_.url("/"));

    EXPECT_EQ(run("document.title").text, "Start");
    const auto sum = run("({a: 1 + 2, b: [true, null]})");
    ASSERT_TRUE(sum.ok());
    // An object comes back as compact JSON with its keys in the script's order; the sum shows that
    // it was evaluated and not just echoed.
    EXPECT_EQ(sum.json, R"({"a":3,"b":[true,null]})");
    // An exception in the page is an ordinary answer with an error text, so the completion is
    // still called.
    const auto thrown = run("throw new Error('broken page')");
    ASSERT_FALSE(thrown.ok());
    EXPECT_THAT(*thrown.error, HasSubstr("broken page"));

    const std::string dump = dumpTree(*webView_);
    EXPECT_THAT(dump, HasSubstr("Start " + server_.url("/")));
    EXPECT_THAT(dump, HasSubstr("loaded"));
}

TEST_F(WebViewTest, TheScriptLogKeepsEachScriptWithItsOutcomeInOrder)
{
    ASSERT_TRUE(load(server_.url("/")));
    EXPECT_TRUE(webView_->scriptLog().empty()) << "a load alone runs no script of the app";

    // Without a completion of its own the outcome still reaches the log.
    webView_->evaluateJavaScript("document.title");
    // Waits for the second script only; the first has no completion to wait on.
    EXPECT_EQ(run("throw new Error('broken page')").ok(), false);
    // An entry is in the log from the moment the script is handed over and gets its result later,
    // so the first entry's result is waited for separately.
    ASSERT_TRUE(runUntil([&] { return webView_->scriptLog().front().result.has_value(); }, kWebTimeout));
    auto log = webView_->scriptLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].script, "document.title");
    EXPECT_EQ(log[0].result->text, "Start");
    EXPECT_TRUE(log[0].result->ok());
    EXPECT_EQ(log[1].script, "throw new Error('broken page')");
    ASSERT_TRUE(log[1].result.has_value());
    EXPECT_THAT(log[1].result->error.value_or(""), HasSubstr("broken page"));

    webView_->clearScriptLog();
    EXPECT_TRUE(webView_->scriptLog().empty());
    // The log holds the latest scripts only.
    for (std::size_t i = 0; i < WebView::kScriptLogLimit + 3; ++i)
        webView_->evaluateJavaScript(std::to_string(i));
    // Read without waiting for any answer, since entries are made at the call. The loop sent three
    // scripts more than fit, numbered from 0, so "0", "1" and "2" have dropped out and "3" is the
    // oldest left. With a limit of 50, the last would be "52".
    log = webView_->scriptLog();
    ASSERT_EQ(log.size(), WebView::kScriptLogLimit);
    EXPECT_EQ(log.front().script, "3");
    EXPECT_EQ(log.back().script, std::to_string(WebView::kScriptLogLimit + 2));
    // A script that completes after the view went away touches nothing.
    webView_->evaluateJavaScript("1 + 1");
    webView_.reset();
    // The condition is never met, so the loop just runs for 0.2 seconds, time in which the late
    // answer can arrive without its view.
    runUntil([] { return false; }, 0.2);
}

TEST_F(WebViewTest, TheDumpShowsTheAddressWithoutItsQueryOrFragment)
{
    ASSERT_TRUE(load(server_.url("/second?token=secret-1&x=2#part")));
    EXPECT_THAT(webView_->url(), HasSubstr("?token=secret-1&x=2")) << "the view itself keeps it";
    const std::string dump = dumpTree(*webView_);
    // The title is followed directly by the address cut off before the question mark, so the query
    // cannot end up in dumps that are kept or compared.
    EXPECT_THAT(dump, HasSubstr("Second " + server_.url("/second")));
    EXPECT_THAT(dump, ::testing::Not(HasSubstr("secret-1")));
    EXPECT_THAT(dump, ::testing::Not(HasSubstr("#part")));
}

TEST_F(WebViewTest, TheBodyHeightComesFromTheEngine)
{
    // Lines of a set height (the text wraps in the pinned font): five lines of 30 points.
    webView_->loadHTMLString("<!DOCTYPE html><html><body style=\"margin:0;font-size:16px;line-height:30px\">"
                             "<div>一</div><div>二</div><div>三</div><div>四</div><div>五</div></body></html>");
    // Five lines of 30 give 150, less than the view's 400. The page needs its doctype for this: in
    // quirks mode the body's scrollHeight is at least the height of the viewport.
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(run("document.body.scrollHeight;").text, "150");
}

TEST_F(WebViewTest, APageMessageReachesItsNamedHandler)
{
    std::vector<std::string> messages;
    // Registered before the load, because the page posts its message while it is being parsed.
    webView_->addScriptMessageHandler("app", [&](const std::string& json) { messages.push_back(json); });
    ASSERT_TRUE(load(server_.url("/message")));
    // The message and the end of the load are separate news, so the message gets a wait of its
    // own.
    ASSERT_TRUE(runUntil([&] { return !messages.empty(); }, kWebTimeout));
    EXPECT_EQ(messages, (std::vector<std::string>{R"({"n":1,"s":"你好"})"}));

    webView_->removeScriptMessageHandler("app");
    // The page's script runs again and finds no handler of that name; the count of messages must
    // stay at 1.
    webView_->reload();
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(messages.size(), 1u) << "a removed handler hears nothing";
}

TEST_F(WebViewTest, ARefusedLinkIsReissuedWithAHeaderTheServerSees)
{
    ASSERT_TRUE(load(server_.url("/")));
    // The way pages add a header: refuse the navigation without it and load a copy with it.
    recorder_->rule = [](WebView& view, const URLRequest& request, WebNavigationType) {
        // Lets the copy through. Without this check the rule would refuse its own load and issue
        // another without end.
        if (request.hasHeader("X-Extra"))
            return true;
        URLRequest copy = request;
        copy.setValue("yes", "X-Extra");
        // Started from inside the delegate's call, before the refusal is returned, so the view
        // must take a new load while it is still deciding about the old one.
        view.loadRequest(copy);
        return false;
    };
    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Second", kWebTimeout));
    ASSERT_TRUE(waitForLoad());

    // The first page, the refused link and the copy with the header. The rule was set after the
    // first load, which therefore went through unchanged.
    ASSERT_EQ(recorder_->asked.size(), 3u);
    EXPECT_EQ(recorder_->asked[1].type, WebNavigationType::LinkClicked);
    EXPECT_EQ(recorder_->asked[1].request.url, server_.url("/second"));
    EXPECT_FALSE(recorder_->asked[1].request.hasHeader("X-Extra"));
    EXPECT_EQ(recorder_->asked[2].request.valueForHeader("x-extra"), "yes") << "the delegate sees the fields";
    const auto seen = server_.requests("/second");
    ASSERT_EQ(seen.size(), 1u) << "the refused navigation never went out";
    EXPECT_EQ(seen[0].headers.value("X-Extra"), "yes");
    EXPECT_EQ(webView_->title(), "Second");
    EXPECT_TRUE(recorder_->failures.empty()) << "a refusal is no failure";
}

TEST_F(WebViewTest, ARefusalStopsTheNavigation)
{
    ASSERT_TRUE(load(server_.url("/")));
    recorder_->rule = [](WebView&, const URLRequest&, WebNavigationType) { return false; };
    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Second", kWebTimeout));
    // No load ends after a refusal, so the test waits for the question and not for a load: one for
    // the start page and one for the link.
    ASSERT_TRUE(runUntil([&] { return recorder_->asked.size() == 2; }, kWebTimeout));
    // A navigation that slipped through would have started before a later script answers; it is
    // then let reach the server.
    run("0");
    // If the navigation had been let through, this would wait until it was over, and the server's
    // log below would show it.
    ASSERT_TRUE(runUntil([&] { return !webView_->isLoading(); }, kWebTimeout));
    EXPECT_TRUE(server_.requests("/second").empty());
    EXPECT_EQ(webView_->title(), "Start");
    EXPECT_TRUE(recorder_->failures.empty());
    // A link that is not on the page gives false, which shows that the true above stands for a
    // link really found.
    EXPECT_FALSE(kit::testing::tapLink(*webView_, "No such link"));
}

TEST_F(WebViewTest, ARedirectAsksTheDelegateAndHistoryGoesBack)
{
    ASSERT_TRUE(load(server_.url("/redirect")));
    // The redirect's target is asked about as a navigation of its own, after the address that led
    // to it.
    EXPECT_EQ(recorder_->askedUrls(), (std::vector<std::string>{server_.url("/redirect"), server_.url("/second")}));
    EXPECT_EQ(webView_->title(), "Second");
    // The redirect and its target make one entry of the history, so there is nothing to go back
    // to.
    EXPECT_FALSE(webView_->canGoBack());

    ASSERT_TRUE(load(server_.url("/")));
    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Second", kWebTimeout));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(webView_->title(), "Second");
    ASSERT_TRUE(webView_->canGoBack());
    // Going back is a load with an end of its own, so it is waited for like any other.
    webView_->goBack();
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(webView_->url(), server_.url("/"));
    EXPECT_EQ(run("document.title").text, "Start");
    EXPECT_TRUE(webView_->canGoForward());
}

TEST_F(WebViewTest, AFailedLoadReportsItsCode)
{
    struct Case {
        std::string url;
        int code;
        std::string domain;
    };
    int closedPort = 0;
    {
        // Started to obtain a port and destroyed at the end of the scope, so that nothing listens
        // there and the connection is refused.
        PageServer gone;
        closedPort = gone.port();
    }
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", -1004, kURLErrorDomain},
        {server_.url("/file"), 102, kWebKitErrorDomain}, // an answer the view cannot show
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The recorder lives through all cases, so the counts are compared with those before the
        // load.
        const auto failuresBefore = recorder_->failures.size();
        const int finishesBefore = recorder_->finishes;
        ASSERT_TRUE(load(c.url));
        ASSERT_EQ(recorder_->failures.size(), failuresBefore + 1);
        EXPECT_EQ(recorder_->finishes, finishesBefore) << "a failed load does not finish";
        EXPECT_EQ(recorder_->failures.back().code, c.code);
        EXPECT_EQ(recorder_->failures.back().domain, c.domain);
        EXPECT_EQ(webView_->stateDescription(), "failed " + std::to_string(c.code));
    }
}

TEST_F(WebViewTest, TheHookHeaderGoesOnlyToTheOriginsItNames)
{
    // The hook pairs a list of origins with a function that yields the fields, and so can hand out
    // a token that changes. It is set before the first load, which must carry the field already.
    WebView::setHeaderHook({{server_.url("")}, [] {
                                return std::vector<URLRequest::Field>{{"X-Access-Token", "tok-1"}};
                            }});
    WebView::setStandardHeaders({{"User-Agent", "Lumo/1.0 (test)"}, {"Accept-Language", "zh-Hans;q=1, en;q=0.9"}});

    ASSERT_TRUE(load(server_.url("/")));
    auto start = server_.requests("/");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].headers.value("X-Access-Token"), "tok-1");
    EXPECT_EQ(start[0].headers.value("User-Agent"), "Lumo/1.0 (test)");
    EXPECT_THAT(start[0].headers.value("Accept-Language"), HasSubstr("zh"));

    // A link and a redirect to the other origin arrive there without it.
    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Away", kWebTimeout));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(webView_->title(), "Landing");
    ASSERT_TRUE(load(server_.url("/leave")));
    EXPECT_EQ(webView_->title(), "Landing");
    const auto landing = other_.requests("/landing");
    // One request from the link and one from the redirect of "/leave", the two ways of leaving the
    // origin.
    ASSERT_EQ(landing.size(), 2u);
    for (const auto& request : landing)
        EXPECT_FALSE(request.headers.has("X-Access-Token"));

    // A link back to the named origin gets it again.
    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Back", kWebTimeout));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(webView_->title(), "Second");
    // The last request is looked at, since it is the one the link back from the other server made.
    const auto back = server_.requests("/second");
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.back().headers.value("X-Access-Token"), "tok-1");
    // rfind at position 0 tests for a prefix. The slash at the end of url("/") matters: without
    // it, port 4100 would also match an address with port 41001.
    for (const auto& asked : recorder_->asked)
        EXPECT_EQ(asked.request.hasHeader("X-Access-Token"), asked.request.url.rfind(server_.url("/"), 0) == 0)
            << "the delegate sees each navigation as it goes out: " << asked.request.url;
}

TEST_F(WebViewTest, GoingBackOnAHookedOriginKeepsTheHistory)
{
    WebView::setHeaderHook({{server_.url("")}, [] {
                                return std::vector<URLRequest::Field>{{"X-Access-Token", "tok-1"}};
                            }});
    ASSERT_TRUE(load(server_.url("/")));
    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Second", kWebTimeout));
    ASSERT_TRUE(waitForLoad());
    ASSERT_TRUE(webView_->canGoBack());
    // The hook's field has to go with this step as well. If it were done by loading the page
    // afresh, a new entry would be added, with a page behind it and none ahead.
    webView_->goBack();
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(webView_->title(), "Start");
    EXPECT_FALSE(webView_->canGoBack()) << "the step back is no new page";
    EXPECT_TRUE(webView_->canGoForward());
}

// The web views share a jar with a cookie store of the app's kind: the pages get the store's
// cookies and give it theirs.
class WebCookieTest : public WebViewTest {
protected:
    using Pairs = std::vector<std::string>;

    void SetUp() override
    {
        WebViewTest::SetUp();
        // The skip in the base SetUp returned from that function alone, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        // The jar is three functions: one that lists the store's cookies, one that gives its
        // version and one that takes a cookie from a page. They capture this fixture, so the base
        // TearDown, which removes the jar, has to run while the store still lives.
        WebView::setCookieJar({[this] {
                                   std::vector<WebCookie> cookies;
                                   for (const auto& c : store_.cookies())
                                       cookies.push_back({c.name, c.value, c.domain, c.path, c.secure, c.httpOnly});
                                   return cookies;
                               },
            [this] { return store_.version(); },
            [this](const WebCookie& c) {
                store_.setCookie({c.name, c.value, c.domain, c.path, c.secure, c.httpOnly});
            }});
    }

    // The pairs of the "Cookie" field the server saw (the echo page's title shows it), sorted:
    // the engine orders them its own way.
    std::vector<std::string> echoed(const std::string& url)
    {
        EXPECT_TRUE(load(url));
        return pairs(webView_->title());
    }

    // Cuts the title into its pairs: "cookies:b=2; a=1" gives "a=1" and "b=2" once sorted. A title
    // with nothing after the colon gives an empty list.
    static std::vector<std::string> pairs(std::string title)
    {
        EXPECT_TRUE(title.starts_with("cookies:")) << title;
        title.erase(0, std::string("cookies:").size());
        std::vector<std::string> found;
        std::size_t start = 0;
        while (start < title.size()) {
            auto end = title.find("; ", start);
            // The last pair has no separator behind it and ends with the title. The start then
            // moves two past the end, which stops the loop.
            if (end == std::string::npos)
                end = title.size();
            found.push_back(title.substr(start, end - start));
            start = end + 2;
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // Finds the first cookie of that name, whatever its host or path, and returns a copy, so the
    // result stays valid when the store changes.
    std::optional<net::Cookie> kept(const std::string& name) const
    {
        for (const auto& cookie : store_.cookies())
            if (cookie.name == name)
                return cookie;
        return std::nullopt;
    }

    net::CookieStore store_;
};

TEST_F(WebCookieTest, EachLoadCarriesTheMatchingCookiesOfTheStore)
{
    store_.setCookie({"a", "1", "127.0.0.1", "/"});
    store_.setCookie({"pathed", "p", "127.0.0.1", "/echo"});
    store_.setCookie({"secureOnly", "s", "127.0.0.1", "/", true});
    store_.setCookie({"otherPath", "o", "127.0.0.1", "/nope"});
    store_.setCookie({"otherHost", "x", "example.com", "/"});
    // Three cookies must stay out: the secure one because the page is served over plain HTTP, one
    // for its path and one for its host.
    EXPECT_EQ(echoed(server_.url("/echo")), (Pairs{"a=1", "pathed=p"}));

    // A change of the store reaches the next load, and a link of a page already shown.
    store_.removeAllCookies();
    // The domain names port 9 and the path is empty, yet the cookie goes to a server on another
    // port: cookies do not go by port, and an empty path counts as the root.
    store_.setCookie({"b", "2", "127.0.0.1:9", ""});
    EXPECT_EQ(echoed(server_.url("/echo")), (Pairs{"b=2"}));
    ASSERT_TRUE(load(server_.url("/links")));
    // Changed while the page with the link is already shown, so the navigation of the link must
    // pick up b=3 in place of the 2 the engine was last given.
    store_.setCookie({"b", "3", "127.0.0.1", "/"});
    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Echo", kWebTimeout));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(pairs(webView_->title()), (Pairs{"b=3"}));
    const auto seen = server_.requests("/echo");
    // Two loads and one link. A fourth request would be the link's first attempt with the old
    // cookie.
    ASSERT_EQ(seen.size(), 3u) << "the stale navigation never went out";
    EXPECT_EQ(seen.back().headers.value("Cookie"), "b=3");

    store_.removeAllCookies();
    EXPECT_EQ(echoed(server_.url("/echo")), Pairs{});
}

TEST_F(WebCookieTest, CookiesAPageSetsGoIntoTheStore)
{
    store_.setCookie({"a", "1", "127.0.0.1", "/"});
    ASSERT_TRUE(load(server_.url("/set")));
    const auto fromServer = kept("fromServer");
    ASSERT_TRUE(fromServer) << "an answer's cookie is in the store when the load has finished";
    // The domain is the bare host without the port, and both flags are off because the header
    // field named neither.
    EXPECT_EQ(*fromServer, (net::Cookie{"fromServer", "s1", "127.0.0.1", "/", false, false}));
    const auto hidden = kept("hidden");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(*hidden, (net::Cookie{"hidden", "h1", "127.0.0.1", "/set", false, true}));
    // The answer's cookies are there when the load ends, but one set by a script may come later
    // and is waited for.
    ASSERT_TRUE(runUntil([&] { return kept("fromScript").has_value(); }, kWebTimeout));
    EXPECT_EQ(kept("fromScript")->value, "j1");
    EXPECT_EQ(kept("a")->value, "1") << "the store's own cookie stays";

    // A script's cookie after the load reaches the store too; the next load sends them all.
    ASSERT_TRUE(run("document.cookie = 'late=l1; path=/'; true").ok());
    ASSERT_TRUE(runUntil([&] { return kept("late").has_value(); }, kWebTimeout));
    // "hidden" is missing although the store has it, because its path is /set.
    EXPECT_EQ(echoed(server_.url("/echo")), (Pairs{"a=1", "fromScript=j1", "fromServer=s1", "late=l1"}));

    // Emptied, the store takes back nothing the engine held.
    store_.removeAllCookies();
    // The engine still held the cookies of the earlier loads. They must neither go out with this
    // request nor flow back into the store, which is checked next.
    EXPECT_EQ(echoed(server_.url("/echo")), Pairs{});
    EXPECT_TRUE(store_.cookies().empty());
}

// Answers the road in small has handed back.
int carriedAnswers = 0;

// The app's road in small: the web views' loads of the pinned origin go over the HTTP client,
// each marked so that the service tells them from the engine's own.
void carryOverClient(WebTransportRequest load, std::function<void(WebTransportAnswer)> done)
{
    // Copies the load into a request of the client, sends it and hands the outcome back through
    // done, as an answer or as an error.
    net::Request request;
    request.method = load.method;
    request.url = load.url;
    for (const auto& [name, value] : load.headerFields)
        request.headers.add(name, value);
    // Set after the load's own fields. The service looks for this mark to tell these requests from
    // any the engine made by itself.
    request.headers.set("X-Carried", "client");
    request.body = load.body;
    // A redirect goes back to the web view as it is. The view then decides: it follows one within
    // the origin and turns one that leaves it into a navigation there.
    request.followRedirects = false;
    // The load brings the fields it is to be sent with, so the client's own header hook is kept
    // out of it.
    request.takesHeaderHook = false;
    // The answer comes after this function has returned, so done is captured by value.
    net::Client::shared().send(std::move(request), [done](const net::Response& response) {
        WebTransportAnswer answer;
        // Any HTTP status counts as an answer, a 302 or 404 as well. Without one, the client's
        // error is passed on, which is how a failed pin check reaches the delegate.
        if (response.status > 0) {
            answer.status = response.status;
            answer.headerFields = response.headers.fields();
            answer.body = response.body;
        } else {
            answer.error = WebError{response.error.code, kURLErrorDomain, response.error.message, response.url};
        }
        done(std::move(answer));
        // Counted after done has been called, so a test that sees the count go up knows that the
        // web view's side has already had the answer.
        ++carriedAnswers;
    });
}

// A pinned HTTPS service whose certificate the engine's own network stack would take (as it
// takes one a public authority issued): only the pin check keeps a wrong server out. The token
// goes to it as the app sends it, in the header hook's field and a login cookie.
class WebTransportTest : public WebCookieTest {
protected:
    // Sets up the service's pages, makes the engine trust its certificate and gives it the token.
    // The pin and the transport are left to pinTo, so that a test can choose the certificate.
    void SetUp() override
    {
        WebCookieTest::SetUp();
        if (IsSkipped())
            return;
        using testsupport::Reply;
        secure_.on("GET", "page",
            Reply::text("<html><head><title>Pinned 课程</title></head><body><a href=\"next\">Next</a>"
                        "<form method=\"post\" action=\"form\"><input name=\"a\" value=\"b\"></form></body></html>",
                "text/html; charset=utf-8")
                .header("Set-Cookie", "fromPage=p1; Path=/; HttpOnly"));
        // A function and not a fixed reply, because the title repeats the cookies of the request
        // at hand.
        secure_.on("GET", "next", [](const testsupport::RecordedRequest& request) {
            return Reply::text("<html><head><title>cookies:" + request.headers.value("Cookie") + "</title></head></html>",
                "text/html; charset=utf-8");
        });
        // A 303 tells the client to fetch the target with GET, so the form's POST is followed by a
        // GET of "next".
        secure_.on("POST", "form", Reply::withStatus(303).header("Location", "/next"));
        secure_.on("GET", "leave", Reply::withStatus(302).header("Location", other_.url("/landing")));
        // The delay gives a test time to close the view between the request and its answer.
        secure_.on("GET", "slow", Reply::text("<html><head><title>Slow</title></head></html>", "text/html").after(0.2));
        // A valid picture, so that when a page reports an error for it, the cause is not its
        // content.
        secure_.on("GET", "pic",
            Reply::text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>", "image/svg+xml"));
        // With this the engine's own network stack would accept the service. Without it, a direct
        // connection would fail for its certificate, and the tests could not show that the
        // transport is what prevents one.
        WebView::trustCertificate("127.0.0.1", secure_.certificate().certificatePem);
        WebView::setHeaderHook({{secure_.baseUrl()}, [] {
                                    return std::vector<URLRequest::Field>{{"X-Access-Token", "tok-1"}};
                                }});
        // Marked secure and HttpOnly. The second server has the same host, so the secure flag is
        // what keeps this cookie from it over plain HTTP.
        store_.setCookie({"accessToken", "tok-1", "127.0.0.1", "/", true, true});
    }

    void TearDown() override
    {
        WebView::removeTransport();
        net::Client::shared().unpinAll();
        WebCookieTest::TearDown();
    }

    // Pins the certificate for the host and sends the loads of the service's origin over the
    // client. The pin names a host and the transport an origin, so the plain servers on other
    // ports stay with the engine.
    void pinTo(const testsupport::TestCertificate& certificate)
    {
        const auto file = home() / "pinned.cer";
        certificate.writeDer(file);
        ASSERT_TRUE(net::Client::shared().pin("127.0.0.1", file));
        WebView::setTransport({{secure_.baseUrl()}, carryOverClient});
    }

    // Passes when there were no requests at all, so tests also check that the expected ones
    // arrived.
    void expectEveryRequestCarried() const
    {
        for (const auto& request : secure_.requests())
            EXPECT_EQ(request.headers.value("X-Carried"), "client") << "the engine reached " << request.path;
    }

    testsupport::FakeService secure_{testsupport::FakeService::Options{.https = true}};
};

TEST_F(WebTransportTest, APinnedPageLoadsOnlyOverAConnectionThatPassedThePin)
{
    struct Case {
        const char* name;
        bool rightPin;
    };
    for (const auto& c : {Case{"another certificate pinned", false}, Case{"the service's own pinned", true}}) {
        SCOPED_TRACE(c.name);
        // The second case must not find requests of the first, nor the first any from before.
        secure_.clearLog();
        // The wrong certificate is made for the same host name, so the name matches and the pin
        // alone can tell the two apart.
        pinTo(c.rightPin ? secure_.certificate() : testsupport::TestCertificate::make({"127.0.0.1"}));
        const auto failuresBefore = recorder_->failures.size();
        // True in both cases, since a failed load has ended too.
        ASSERT_TRUE(load(secure_.url("page")));
        if (!c.rightPin) {
            ASSERT_EQ(recorder_->failures.size(), failuresBefore + 1);
            EXPECT_EQ(recorder_->failures.back().code, -1012);
            EXPECT_EQ(recorder_->failures.back().failingUrl, secure_.url("page"));
            // The check fails while the connection is being set up, before any request is written,
            // so the service has nothing in its log.
            EXPECT_TRUE(secure_.requests().empty()) << "nothing, the token least of all, reached the server";
            continue;
        }
        EXPECT_EQ(recorder_->failures.size(), failuresBefore);
        EXPECT_EQ(webView_->title(), "Pinned 课程");
        EXPECT_EQ(webView_->url(), secure_.url("page"));
        const auto seen = secure_.lastRequest("page");
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->headers.value("X-Access-Token"), "tok-1");
        EXPECT_THAT(seen->headers.value("Cookie"), HasSubstr("accessToken=tok-1"));
        expectEveryRequestCarried();
    }
}

TEST_F(WebTransportTest, PinnedPagesKeepTheirLinksHistoryFormsRedirectsAndCookies)
{
    pinTo(secure_.certificate());
    ASSERT_TRUE(load(secure_.url("page")));
    const auto fromPage = kept("fromPage");
    ASSERT_TRUE(fromPage) << "an answer's cookie is in the store when the load has finished";
    EXPECT_EQ(*fromPage, (net::Cookie{"fromPage", "p1", "127.0.0.1", "/", false, true}));

    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Next", kWebTimeout));
    ASSERT_TRUE(waitForLoad());
    // The cookie the page has just set goes along with the stored one, although HttpOnly hides it
    // from scripts.
    EXPECT_EQ(pairs(webView_->title()), (Pairs{"accessToken=tok-1", "fromPage=p1"}));
    EXPECT_EQ(webView_->url(), secure_.url("next"));
    ASSERT_FALSE(recorder_->asked.empty());
    EXPECT_EQ(recorder_->asked.back().request.url, secure_.url("next")) << "the delegate sees the page's own address";
    EXPECT_EQ(recorder_->asked.back().type, WebNavigationType::LinkClicked);
    // The page must come back under its own address with a way forward, as in a history made
    // without the transport.
    webView_->goBack();
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(webView_->title(), "Pinned 课程");
    EXPECT_TRUE(webView_->canGoForward());

    // A form posts its fields; the answer's redirect within the origin is followed.
    ASSERT_TRUE(run("document.forms[0].submit(); true").ok());
    ASSERT_TRUE(waitForLoad());
    const auto posted = secure_.lastRequest("form");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->method, "POST");
    EXPECT_EQ(posted->body, "a=b");
    // Once through the link and once through the redirect that answers the form.
    EXPECT_EQ(secure_.count("next"), 2u);
    EXPECT_EQ(pairs(webView_->title()), (Pairs{"accessToken=tok-1", "fromPage=p1"}));

    // A redirect that leaves the origin goes on as a navigation there, without the token.
    ASSERT_TRUE(load(secure_.url("leave")));
    EXPECT_EQ(webView_->title(), "Landing");
    const auto landing = other_.requests("/landing");
    // The target is on a plain server outside the transport's origin, so this request is the
    // engine's own and lands in the other server's log.
    ASSERT_EQ(landing.size(), 1u);
    EXPECT_FALSE(landing[0].headers.has("X-Access-Token"));
    EXPECT_THAT(landing[0].headers.value("Cookie"), ::testing::Not(HasSubstr("accessToken")));
    expectEveryRequestCarried();
}

TEST_F(WebTransportTest, TheEngineNeverConnectsToThePinnedOriginItself)
{
    // The right certificate is pinned, so what follows cannot be put down to a failed pin check.
    pinTo(secure_.certificate());
    // A page elsewhere names the pinned origin: its picture directly, a page through a link.
    webView_->loadHTMLString("<html><head><title>Elsewhere</title></head><body><img src=\"" + secure_.url("pic")
            + "\" onload=\"document.title='shown'\" onerror=\"document.title='refused'\"><a href=\""
            + secure_.url("page") + "\">Pinned</a></body></html>",
        server_.url("/"));
    ASSERT_TRUE(waitForLoad());
    // The title starts as "Elsewhere" and the picture's events change it. Waiting for either
    // outcome lets a wrong one show at once and not as a timeout.
    ASSERT_TRUE(runUntil([&] { return webView_->title() == "shown" || webView_->title() == "refused"; }, kWebTimeout));
    EXPECT_EQ(webView_->title(), "refused");
    // The title alone could come from a picture that was fetched and then rejected; the service's
    // log shows that it was never asked for.
    EXPECT_EQ(secure_.count("pic"), 0u);

    // In contrast to the picture, a link is a navigation, and that goes over the transport even
    // from a page of another origin.
    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Pinned", kWebTimeout));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(webView_->title(), "Pinned 课程");
    EXPECT_EQ(recorder_->asked.back().request.url, secure_.url("page"));
    EXPECT_EQ(recorder_->asked.back().type, WebNavigationType::LinkClicked);
    EXPECT_EQ(secure_.count("page"), 1u);
    expectEveryRequestCarried();
}

TEST_F(WebTransportTest, APageClosedWhileItsAnswerIsOnTheWayTakesItQuietly)
{
    pinTo(secure_.certificate());
    webView_->loadRequest(URLRequest(secure_.url("slow")));
    // Waits until the service has the request, so the view is closed with the answer outstanding
    // and not before anything was sent.
    ASSERT_TRUE(runUntil([&] { return secure_.count("slow") == 1; }, kWebTimeout));
    // The counter is global and keeps its value from earlier tests, so it is compared and not
    // expected to be 1.
    const int before = carriedAnswers;
    webView_.reset();
    // The client still delivers the answer and calls done, which now has no view behind it and
    // must cope with that.
    ASSERT_TRUE(runUntil([&] { return carriedAnswers > before; }, kWebTimeout));
    EXPECT_TRUE(kit::testing::waitForRest());
}

TEST_F(WebViewTest, AnHtmlTextLoadsWithOrWithoutABaseAddress)
{
    webView_->loadHTMLString("<html><head><title>Local</title></head><body><a href=\"/second\">Next</a></body></html>");
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(webView_->title(), "Local");
    // The text is a real document even without an address: scripts run in it and find its
    // elements.
    EXPECT_EQ(run("document.querySelector('a').textContent").text, "Next");

    // The same relative link, now with a base, so "/second" leads to the first server.
    webView_->loadHTMLString("<html><body><a href=\"/second\">Next</a></body></html>", server_.url("/"));
    ASSERT_TRUE(waitForLoad());
    ASSERT_TRUE(kit::testing::tapLink(*webView_, "Next", kWebTimeout));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(webView_->title(), "Second") << "relative links lead into the base address";
    EXPECT_EQ(server_.requests("/second").size(), 1u);
}

TEST_F(WebViewTest, TheWindowShowsThePageWithChineseText)
{
    auto controller = std::make_shared<ViewController>();
    // Red behind the view, grey as the view's own background and white in the page: the colour of
    // a pixel tells which of the three was drawn there.
    controller->view()->setBackgroundColor(Color::rgb(255, 0, 0));
    webView_->setBackgroundColor(Color::rgb(239, 239, 239));
    controller->view()->addSubview(webView_);
    show(controller, {320, 480});
    ASSERT_TRUE(load(server_.url("/chinese")));

    const auto path = home() / "page.png";
    ASSERT_TRUE(kit::testing::snapshot(path));
    const auto image = graphics::Image::fromFile(path);
    ASSERT_FALSE(image.isNull());
    // The image is in pixels and the layout in points. A width of 640 pixels for 320 points gives
    // 2, and the positions below are multiplied by it.
    const double scale = image.pixelWidth() / 320.0;
    // The page's white fills the web view; its characters are dark strokes on it.
    int dark = 0;
    // Counts purely black pixels in the top 120 points, where the one line of 48-pixel text
    // stands. Smoothed edges are grey and do not count, so the bound is set on solid strokes.
    for (int y = 0; y < static_cast<int>(120 * scale); ++y)
        for (int x = 0; x < static_cast<int>(320 * scale); ++x)
            dark += image.pixelAt(x, y).rgbValue() == 0x000000u ? 1 : 0;
    EXPECT_GT(dark, 200) << "the characters are drawn";
    // At 380 of the view's 400 points, clear of the text: white and not grey means that the page
    // was drawn over the view's background down to here.
    EXPECT_EQ(image.pixelAt(static_cast<int>(300 * scale), static_cast<int>(380 * scale)).rgbValue(), 0xffffffu);
    EXPECT_EQ(image.pixelAt(static_cast<int>(300 * scale), static_cast<int>(450 * scale)).rgbValue(), 0xff0000u)
        << "below the web view the controller's view shows";
    EXPECT_THAT(kit::testing::dumpScreen(), HasSubstr(server_.url("/chinese")));
}

TEST_F(WebViewTest, ThePageIsLaidOutInPointsAndDrawnInTheScreensPixels)
{
    auto controller = std::make_shared<ViewController>();
    controller->view()->setBackgroundColor(Color::rgb(255, 0, 0));
    controller->view()->addSubview(webView_);
    show(controller, {320, 480});
    // The view was made at scale 2; the screen's scale may change while it lives.
    for (const int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        // Changed while the view is alive and on screen, so a scale remembered from its making
        // would show in the second round.
        Screen::main().setScale(scale);
        // A bar one device pixel wide at x = 10 points: a page drawn at scale 1 and enlarged
        // cannot show it.
        webView_->loadHTMLString("<html><body style=\"margin:0;background:#fff\"><div style=\"position:absolute;"
                                 "left:10px;top:10px;height:20px;background:#000;width:"
            + std::to_string(1.0 / scale) + "px\"></div></body></html>");
        ASSERT_TRUE(waitForLoad());
        // The page must see the same 320 by 400 at both scales; what changes is the pixel ratio
        // alone.
        EXPECT_EQ(run("[window.innerWidth, window.innerHeight, window.devicePixelRatio]").json,
            "[320,400," + std::to_string(scale) + "]");
        // A loaded page need not be drawn yet. Without this wait the picture below could still
        // show the round before.
        ASSERT_TRUE(runUntil([&] { return webView_->hasCurrentSnapshot(); }, kWebTimeout));

        const auto path = home() / ("scale" + std::to_string(scale) + ".png");
        ASSERT_TRUE(kit::testing::snapshot(path));
        const auto image = graphics::Image::fromFile(path);
        ASSERT_EQ(image.pixelWidth(), 320 * scale);
        // Takes points and reads the first pixel of each, while the checks of the bar's edges use
        // pixels directly.
        const auto rgb = [&](int x, int y) { return image.pixelAt(x * scale, y * scale).rgbValue(); };
        // The bar reaches from 10 to 30 points, so 20 is its middle, away from both ends.
        const int barY = 20 * scale;
        // At scale 2 the bar is 0.5 wide and fills pixel 20 exactly: 19 and 21 must be white. At
        // scale 3 it is pixel 30, between 29 and 31.
        EXPECT_EQ(image.pixelAt(10 * scale - 1, barY).rgbValue(), 0xffffffu);
        EXPECT_EQ(image.pixelAt(10 * scale, barY).rgbValue(), 0x000000u) << "the bar's pixel is black, not blurred";
        EXPECT_EQ(image.pixelAt(10 * scale + 1, barY).rgbValue(), 0xffffffu);
        // The page fills the view's 400 points, not 400 pixels.
        EXPECT_EQ(rgb(300, 399), 0xffffffu);
        EXPECT_EQ(rgb(300, 401), 0xff0000u);
    }
}

TEST_F(WebViewTest, TextWithoutAFontOfItsOwnIsInThePinnedFamily)
{
    const std::string text = "Hello 学习中文 world";
    // Measured by the platform's own text code at size 20, the size the spans below use. An equal
    // width stands for the same font.
    const double pinned = graphics::TextMeasurer::lineWidth(text, graphics::Font::system(20));
    struct Case {
        std::string family;
        bool isPinned;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"sans-serif", true},
        {"serif", true},
        {"'No Such Face'", true}, // a face the machine lacks falls back to the standard family
        {"monospace", false}, // the machine's fixed-width face stays
    };
    // Each text is in a span inside its own div: the div puts it on a line of its own, and the
    // span is as wide as the text and not as the page. An empty family leaves the declaration out.
    std::string spans;
    for (const auto& c : cases)
        spans += "<div><span style=\"font-size:20px;" + (c.family.empty() ? "" : "font-family:" + c.family) + "\">"
            + text + "</span></div>";
    webView_->loadHTMLString("<html><body>" + spans + "</body></html>");
    ASSERT_TRUE(waitForLoad());
    // Joins the widths with spaces in the order of the cases, so the stream below reads one number
    // for each case.
    const auto widths = run("Array.from(document.querySelectorAll('span'), s => s.getBoundingClientRect().width)"
                            ".join(' ')")
                            .text;
    std::istringstream read(widths);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        double width = 0;
        // Fails if the page gave fewer numbers than there are cases, and shows the whole text
        // then.
        ASSERT_TRUE(read >> width) << widths;
        // The two bounds lie far apart, 0.05 against 5, so rounding in the layout cannot pass for
        // another font, nor another font for rounding.
        if (c.isPinned)
            EXPECT_NEAR(width, pinned, 0.05) << "as wide as the platform's own text";
        else
            EXPECT_GT(std::abs(width - pinned), 5.0);
    }
}

} // namespace
