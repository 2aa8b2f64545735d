#pragma once

// The web engine behind kit::WebView, with the toolkit kept out of sight: one page of the engine
// in a window of its own that is never on screen. The engine starts once per process, on first
// use; its event loop is pumped from the main run loop while a page exists. A page reports to
// its client on the main thread, from inside that pump.
#include "platform/kit/web/URLRequest.h"
#include "platform/kit/web/WebView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace kit::internal {

class WebPageClient {
public:
    virtual ~WebPageClient() = default;
    // False ignores the navigation. The fields the client adds to a navigation the transport
    // carries go out with it.
    virtual bool decideNavigation(URLRequest& request, WebNavigationType type, bool isRedirect) = 0;
    virtual void pageDidStart() = 0;
    virtual void pageDidFinish() = 0;
    virtual void pageDidFail(const WebError& error) = 0;
    virtual void pageMessage(const std::string& name, const std::string& json) = 0;
    // The page's scroll position and scrollable size, read after a load or a script.
    virtual void pageGeometry(double x, double y, double width, double height) = 0;
};

class WebPage {
public:
    // Starts the engine when it has not started; false when it cannot (no display).
    static bool startEngine();
    static void setUserAgent(const std::string& userAgent);
    // Language tags, most wanted first.
    static void setLanguages(const std::vector<std::string>& languages);

    // Whether the transport carries the address's loads; any thread.
    static bool carries(const std::string& url);
    // The web views' transport (nullopt: none); any thread.
    static void setTransport(std::optional<WebTransport> transport);
    static void trustCertificate(const std::string& host, const std::string& certificatePem);
    // The web views' cookie jar (nullopt: none); main thread.
    static void setCookieJar(std::optional<WebCookieJar> jar);
    // False when the jar has changed since the engine last took its cookies: a navigation that
    // goes out now would carry old ones.
    static bool cookiesCurrent();

    explicit WebPage(WebPageClient& client);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    void load(const URLRequest& request);
    void loadHtml(const std::string& html, const std::string& baseUrl);
    void stop();
    void reload();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const;
    std::string url() const;
    std::string title() const;

    void evaluate(const std::string& script, std::function<void(const ScriptResult&)> completion);
    void addMessageHandler(const std::string& name);
    void removeMessageHandler(const std::string& name);
    void addUserScript(const std::string& source, bool atDocumentStart);
    void scrollTo(double x, double y);

    // The page's size in points: its width is the page's width in CSS pixels.
    void resize(int width, int height);
    // Asks for a snapshot of the page as it is now.
    void refreshSnapshot();
    bool hasCurrentSnapshot() const;
    // Paints the last snapshot into a rectangle of that size in points at the context's origin,
    // one pixel of the snapshot to 1 / its scale of a point.
    void paintSnapshot(cairo_t* cairo, double width, double height) const;

    // The page's toolkit side, shared with the engine's pending calls.
    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace kit::internal
