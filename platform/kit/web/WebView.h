#pragma once

// A view that shows web pages through the process's web engine: it loads requests (with their
// header fields; cookies kept by the engine) and HTML texts, keeps a history, runs scripts in the
// page and carries the page's messages to the app.
//
// What it guarantees:
// - Every delegate call, script completion and page message arrives on the main thread, from the
//   main run loop (which pumps the engine while a web view exists).
// - The delegate is asked before every navigation of the page (link taps, form posts, redirects,
//   loads of the app) and may refuse it; a refused navigation ends without a failure report.
//   didStartLoad may come several times for one page; each load ends in exactly one of
//   didFinishLoad or didFailLoad.
// - With a cookie jar installed, the engine's cookies follow it: every load (the app's own and
//   the page's navigations) goes out with the jar's cookies as they are when it starts, and the
//   cookies a page sets (its answers' Set-Cookie fields, document.cookie) go into the jar, by
//   the time didFinishLoad is told for the page that set them in its answer.
// - The header hook's fields go only to the origins it names: a navigation to such an origin
//   that lacks them is issued again with them, one that leaves for another origin (a redirect, a
//   link) is issued again without them; on the transport's origins a navigation takes them as
//   it goes, history steps included. The app's own loads carry the standard header fields.
// - With a transport installed, the engine's own network stack never connects to the origins it
//   names: every load there (pages, their resources, form posts, history steps) goes out through
//   the transport, so only the app's client (and the certificate check it makes) reaches them. A
//   navigation there keeps its https address for the delegate and url(); a
//   redirect within those origins is followed, one that leaves them is issued as a new
//   navigation. The engine's cookies for the address go out with each such load and the cookies
//   its answer sets go into the engine's store (and the jar). Inside the engine such a page
//   lives at a scheme of its own ("lumo-https:" in place of "https:", as its scripts see in
//   location), where document.cookie holds nothing; its relative addresses stay on the
//   transport, while what it or another page names there by an absolute https address without
//   navigating to it (a resource, a fetch, a socket) is blocked.
// - Failures carry the platform's codes (-1004 cannot connect, -1003 host not found, -1001 timed
//   out, -999 cancelled, ...) or the engine's own in kWebKitErrorDomain (102: the frame's load
//   was interrupted, as for an answer the view cannot show).
// - Drawing shows the page's last snapshot; a new one is taken after each load, script and
//   change of size (hasCurrentSnapshot tells when it has arrived). The page is laid out in points
//   (a CSS pixel a point, window.devicePixelRatio the screen's scale) and drawn in the screen's
//   device pixels, as sharp as the native text around it.
// - Text a page sets no font for (the standard, sans-serif and serif families, and characters
//   its fonts lack) is in the pinned family of graphics::Font, unhinted like the platform's own
//   text, so a line of it is as wide as graphics measures it.
//
// - The view keeps a log of the scripts run through evaluateJavaScript, each with its outcome
//   once the page has answered (for tests: what a screen ran after a load). It holds the last
//   kScriptLogLimit scripts, oldest first.
// - What the view shows of its address in a dump (displayedText) leaves out the query and the
//   fragment, which may carry secrets such as a token.
//
// Without a display the engine cannot start: engineAvailable() is false and loads do nothing.
// The scroll view mirrors the page's scroll position and size; setting its offset scrolls the
// page, while bounces and indicators are kept but change nothing (the engine draws neither).
#include "platform/kit/View.h"
#include "platform/kit/web/URLRequest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class ScrollView;
class WebView;

namespace internal {
class WebPage;
class WebViewBridge;
} // namespace internal

// The phone's values.
enum class WebNavigationType {
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

inline constexpr const char* kWebKitErrorDomain = "WebKitErrorDomain";
inline constexpr const char* kURLErrorDomain = "URLErrorDomain";

struct WebError {
    int code = 0;
    std::string domain;
    std::string message;
    std::string failingUrl;
};

// A script's outcome: its value as text (a string as it is, anything else as JSON) and as JSON,
// or the error the page threw.
struct ScriptResult {
    std::string text;
    std::string json;
    std::optional<std::string> error;

    bool ok() const { return !error.has_value(); }
};

// Adds header fields to the web views' navigations to the origins it names, evaluated when the
// navigation is issued.
struct WebHeaderHook {
    // Addresses whose scheme, host and port (not path) name an origin.
    std::vector<std::string> origins;
    std::function<std::vector<URLRequest::Field>()> headers;
};

// A load of the web views that the app carries itself, and its answer.
struct WebTransportRequest {
    std::string method;
    std::string url;
    std::vector<URLRequest::Field> headerFields;
    std::string body;
};

struct WebTransportAnswer {
    // The answer's status and fields (a redirect comes back as it is, not followed); 0 with an
    // error when none arrived.
    int status = 0;
    std::vector<URLRequest::Field> headerFields;
    std::string body;
    std::optional<WebError> error;
};

// Carries the web views' loads for the https origins it names over the app's own network
// client, in place of the engine's network stack. `send` is called on the main thread and calls
// its completion once, on the main thread.
struct WebTransport {
    std::vector<std::string> origins;
    std::function<void(WebTransportRequest, std::function<void(WebTransportAnswer)>)> send;
};

// A cookie as the web views' pages see it: host-only for a domain without a leading ".".
struct WebCookie {
    std::string name;
    std::string value;
    std::string domain;
    std::string path = "/";
    bool secure = false;
    bool httpOnly = false;

    bool operator==(const WebCookie&) const = default;
};

// The cookie store the web views share with the rest of the app, reached through three calls
// made on the main thread.
struct WebCookieJar {
    // Every cookie the pages may send (the engine picks those of each address).
    std::function<std::vector<WebCookie>()> cookies;
    // Changes whenever what `cookies` gives changes.
    std::function<std::uint64_t()> version;
    // A cookie a page set, or set again with another value or marks.
    std::function<void(const WebCookie&)> record;
};

// A script run in the page and its outcome; no result while the page has not answered.
struct ScriptLogEntry {
    std::string script;
    std::optional<ScriptResult> result;
};

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // The request as it will go out, with its header fields. A refusal stops it; the delegate
    // may load a changed copy instead.
    virtual bool shouldStartLoad(WebView&, const URLRequest&, WebNavigationType) { return true; }
    virtual void didStartLoad(WebView&) {}
    virtual void didFinishLoad(WebView&) {}
    virtual void didFailLoad(WebView&, const WebError&) {}
};

class WebView : public View {
public:
    WebView();
    explicit WebView(const Rect& frame);
    ~WebView() override;

    // Starts the engine on first use; false when it cannot run (no display).
    static bool engineAvailable();
    // Process-wide, for every web view; any thread.
    static void setHeaderHook(WebHeaderHook hook);
    static void removeHeaderHook();
    // Process-wide, for every web view; any thread. Loads already under way keep their road.
    static void setTransport(WebTransport transport);
    static void removeTransport();
    // The engine's own network stack takes this certificate (PEM) as trusted for the host, as
    // if a public authority had issued it (tests: a certificate the system would trust).
    static void trustCertificate(const std::string& host, const std::string& certificatePem);
    // The cookie store of every web view from now on (main thread). Without one the engine keeps
    // its own cookies for the run.
    static void setCookieJar(WebCookieJar jar);
    static void removeCookieJar();
    // Fields every load of the app carries unless it sets them itself; "User-Agent" and
    // "Accept-Language" also go on the page's own navigations.
    static void setStandardHeaders(std::vector<URLRequest::Field> fields);

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<WebViewDelegate>& delegate) { delegate_ = delegate; }

    void loadRequest(URLRequest request);
    // Without a base address the page's relative addresses lead nowhere.
    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseUrl = std::nullopt);
    void stopLoading();
    void reload();
    bool isLoading() const;

    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    // The page's address and document title, "" before a page.
    std::string url() const;
    std::string title() const;

    // Runs a script in the page; the completion (optional) gets its value or error.
    void evaluateJavaScript(const std::string& script, std::function<void(const ScriptResult&)> completion = {});
    // The scripts run so far (at most kScriptLogLimit, oldest first), and forgetting them.
    static constexpr std::size_t kScriptLogLimit = 64;
    std::vector<ScriptLogEntry> scriptLog() const;
    void clearScriptLog();
    // The page posts with window.webkit.messageHandlers.<name>.postMessage(value); the handler
    // gets the value as JSON. One handler a name; adding again replaces it.
    void addScriptMessageHandler(const std::string& name, std::function<void(const std::string& json)> handler);
    void removeScriptMessageHandler(const std::string& name);
    // A script run in every page from now on, at the start or at the end of its document.
    void addUserScript(const std::string& source, bool atDocumentStart);

    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

    // True once the snapshot of the page as it is now has arrived.
    bool hasCurrentSnapshot() const;

    void drawRect(graphics::Context& context, const Rect& rect) override;
    // The page's title and address, the address without its query and fragment.
    std::string displayedText() const override;
    std::string stateDescription() const override;

protected:
    void boundsSizeDidChange(Size oldSize) override;

private:
    friend class internal::WebViewBridge;

    void setUp();
    void issue(URLRequest request);

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::unique_ptr<internal::WebPage> page_;
    std::unique_ptr<internal::WebViewBridge> bridge_;
    std::optional<WebError> lastError_;
    // Shared with the completions of running scripts, which may outlive the view.
    struct ScriptLog;
    std::shared_ptr<ScriptLog> scriptLog_;
    bool loaded_ = false;
};

} // namespace kit
