/*
 * Puts an engine page behind a view: loads, history steps, scripts and sizes go down to the page,
 * and its reports come back through a bridge that updates the view's state and calls the delegate.
 * Standard and hook fields are added when the app loads a request; the hook is consulted again
 * when the page asks to navigate, and there the bridge may refuse the navigation and issue it
 * anew. The scroll view and the page follow each other, with a flag that stops the echo. Header
 * settings are shared by the whole process behind a mutex.
 */
#include "platform/kit/web/WebView.h"

#include "platform/graphics/Context.h"
#include "platform/kit/ScrollView.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/web/internal/WebPage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace kit {

// Main thread only: scripts are run and complete there.
struct WebView::ScriptLog {
    // The serial finds an entry again when its answer comes, since positions shift as old entries
    // are dropped.
    struct Entry {
        std::uint64_t serial = 0;
        ScriptLogEntry entry;
    };
    std::deque<Entry> entries;
    std::uint64_t nextSerial = 0;
};

namespace {

// The address without its query and fragment.
std::string addressWithoutQuery(const std::string& address)
{
    // With neither mark present, find_first_of gives npos and the whole address is kept;
    // "site/p?x=1#y" gives "site/p".
    return address.substr(0, address.find_first_of("?#"));
}

// Set from any thread (the app installs them where it learns them), read on the main thread.
struct HeaderSettings {
    std::mutex mutex;
    std::optional<WebHeaderHook> hook;
    std::vector<URLRequest::Field> standard;
};

HeaderSettings& headerSettings()
{
    // Never deleted, so it stays usable by other threads and static objects while the process
    // exits.
    static auto* settings = new HeaderSettings();
    return *settings;
}

// Hands out a copy, so that the hook's function runs without the lock held; one that called
// setHeaderHook would otherwise deadlock.
std::optional<WebHeaderHook> currentHook()
{
    auto& settings = headerSettings();
    std::lock_guard lock(settings.mutex);
    return settings.hook;
}

std::vector<URLRequest::Field> currentStandardHeaders()
{
    auto& settings = headerSettings();
    std::lock_guard lock(settings.mutex);
    return settings.standard;
}

std::string lowercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// "scheme://host:port" of an address, the port written out; nullopt when it names none.
std::optional<std::string> originOf(const std::string& url)
{
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0)
        return std::nullopt;
    const std::string scheme = lowercased(url.substr(0, schemeEnd));
    const auto hostStart = schemeEnd + 3;
    // Without a path, query or fragment the search gives npos, and the count is still large enough
    // to reach the end of the address.
    auto authority = url.substr(hostStart, url.find_first_of("/?#", hostStart) - hostStart);
    // User information before the last "@" is no part of an origin: "user@Host:8443" becomes
    // "Host:8443".
    if (const auto at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    std::string host = authority;
    std::string port;
    // A colon inside brackets belongs to the host: "[a::b]:8080" splits into "[a::b]" and "8080",
    // while "[a::b]" has no port.
    const auto bracket = authority.rfind(']');
    if (const auto colon = authority.rfind(':');
        colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty())
        return std::nullopt;
    // A bare https host thus equals the same host with 443 written out. Other schemes without a
    // port keep it empty.
    if (port.empty())
        port = scheme == "https" ? "443" : scheme == "http" ? "80" : "";
    return scheme + "://" + lowercased(host) + ":" + port;
}

// An http or https address: the only navigations that carry cookies.
bool isWebAddress(const std::string& url)
{
    const std::string scheme = lowercased(url.substr(0, url.find(':')));
    return scheme == "http" || scheme == "https";
}

bool hookNames(const WebHeaderHook& hook, const std::string& url)
{
    const auto origin = originOf(url);
    // The test of `origin` matters: two empty optionals compare equal, so an address without an
    // origin would match a hook entry without one.
    return origin && std::any_of(hook.origins.begin(), hook.origins.end(), [&](const std::string& named) {
        return originOf(named) == origin;
    });
}

// The request as the header hook wants it: its fields added for the origins it names, removed
// for the rest. Nullopt when it needs no change.
std::optional<URLRequest> hookedCopy(const URLRequest& request)
{
    const auto hook = currentHook();
    if (!hook || !hook->headers)
        return std::nullopt;
    // Asked for unnamed origins too, because the names are needed to know which fields to remove.
    const auto fields = hook->headers();
    const bool named = hookNames(*hook, request.url);
    URLRequest copy = request;
    bool changed = false;
    for (const auto& [name, value] : fields) {
        // A field already present keeps its value, even if the hook gives another. A request that
        // went through here once thus needs no further change while the hook gives the same names,
        // which keeps a reissued navigation from being refused again for its fields.
        if (named && !copy.hasHeader(name)) {
            copy.setValue(value, name);
            changed = true;
        } else if (!named && copy.hasHeader(name)) {
            copy.removeHeader(name);
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    return copy;
}

// Gives the tags in their order with the weights cut off: "de-DE, en;q=0.8" gives "de-DE" and
// "en".
std::vector<std::string> languageTags(const std::string& acceptLanguage)
{
    std::vector<std::string> tags;
    std::size_t start = 0;
    while (start < acceptLanguage.size()) {
        auto end = acceptLanguage.find(',', start);
        if (end == std::string::npos)
            end = acceptLanguage.size();
        std::string tag = acceptLanguage.substr(start, end - start);
        tag = tag.substr(0, tag.find(';'));
        // For a tag of spaces only, the search gives npos and this clears it; in the next line
        // npos + 1 wraps to 0, which is valid on the empty string, and the tag is then skipped.
        tag.erase(0, tag.find_first_not_of(' '));
        tag.erase(tag.find_last_not_of(' ') + 1);
        if (!tag.empty())
            tags.push_back(tag);
        start = end + 1;
    }
    return tags;
}

} // namespace

namespace internal {

// Carries the page's reports into the web view: the header hook first, then the delegate.
class WebViewBridge : public WebPageClient {
public:
    // The view owns the bridge, so the plain reference stays valid for the bridge's life.
    explicit WebViewBridge(WebView& view) : view_(view) {}

    // True lets the navigation go. On the transport path the request is changed in place;
    // elsewhere a change means a refusal and a new load from the main loop, which comes back
    // through here and then reaches the delegate.
    bool decideNavigation(URLRequest& request, WebNavigationType type, bool) override
    {
        // The transport takes the hook's fields with the navigation itself, and the jar's
        // cookies as they are when it goes out: nothing is issued again.
        if (WebPage::carries(request.url)) {
            if (auto copy = hookedCopy(request))
                request = std::move(*copy);
            const auto delegate = view_.delegate();
            return !delegate || delegate->shouldStartLoad(view_, request, type);
        }
        // A navigation that needs the hook's fields changed, or would carry cookies the jar no
        // longer holds, is refused and issued again (taking the jar's cookies first). A step
        // through the history stays one: issued again it would be a new page on top.
        auto copy = type == WebNavigationType::BackForward ? std::nullopt : hookedCopy(request);
        // This copy equals the request; it serves to force the refusal and the new load below.
        if (!copy && type != WebNavigationType::BackForward && isWebAddress(request.url) && !WebPage::cookiesCurrent())
            copy = request;
        if (copy) {
            // Issued again with the hook's fields; the delegate is asked about that one, with the
            // kind of navigation this one was.
            // Loaded after the engine has heard the refusal of this one.
            reissued_ = {copy->url, type};
            // The address was noted above, before this moves the copy away. If the view is gone
            // when the loop runs this, the load is dropped. It goes straight to the page, so
            // loadRequest does not add the standard fields a second time.
            foundation::RunLoop::main().post([weak = view_.weak_from_this(), copy = std::move(*copy)] {
                if (const auto view = std::static_pointer_cast<WebView>(weak.lock()))
                    view->page_->load(copy);
            });
            return false;
        }
        // Restores the kind of the refused navigation: a form post issued again is still reported
        // as FormSubmitted. The note is cleared once used, so a later visit to the same address
        // keeps its own kind.
        if (reissued_ && reissued_->first == request.url) {
            type = reissued_->second;
            reissued_.reset();
        }
        const auto delegate = view_.delegate();
        return !delegate || delegate->shouldStartLoad(view_, request, type);
    }

    void pageDidStart() override
    {
        // Both marks are reset before the delegate hears of the start, or stateDescription could
        // report the outcome of the previous load.
        view_.lastError_.reset();
        view_.loaded_ = false;
        if (const auto delegate = view_.delegate())
            delegate->didStartLoad(view_);
    }

    void pageDidFinish() override
    {
        // Set before the delegate is called, since it may read the state or start another load
        // from there.
        view_.loaded_ = true;
        view_.page_->refreshSnapshot();
        if (const auto delegate = view_.delegate())
            delegate->didFinishLoad(view_);
    }

    void pageDidFail(const WebError& error) override
    {
        view_.lastError_ = error;
        view_.page_->refreshSnapshot();
        if (const auto delegate = view_.delegate())
            delegate->didFailLoad(view_, error);
    }

    void pageMessage(const std::string& name, const std::string& json) override
    {
        // A message whose handler has been removed is dropped.
        const auto found = handlers_.find(name);
        if (found == handlers_.end())
            return;
        auto handler = found->second; // the handler may remove itself
        handler(json);
    }

    void pageGeometry(double x, double y, double width, double height) override
    {
        auto& scroll = *view_.scrollView_;
        // Setting the offset fires the observer made in setUp. The flag makes that observer do
        // nothing, or the page would be told to scroll to where it already is.
        followingPage_ = true;
        scroll.setContentSize({width, height});
        scroll.setContentOffset({x, y});
        followingPage_ = false;
    }

    bool followingPage() const { return followingPage_; }

    std::map<std::string, std::function<void(const std::string&)>> handlers_;

private:
    WebView& view_;
    std::optional<std::pair<std::string, WebNavigationType>> reissued_;
    bool followingPage_ = false;
};

} // namespace internal

WebView::WebView() : View() { setUp(); }

WebView::WebView(const Rect& frame) : View(frame) { setUp(); }

// Members are destroyed in reverse order of declaration, so without the explicit reset bridge_
// would go before page_, which still holds a reference to it.
WebView::~WebView()
{
    // The page goes first: it reports to the bridge until then.
    page_.reset();
}

// The order matters: the page takes a reference to the bridge, and the scroll observer uses both.
void WebView::setUp()
{
    scriptLog_ = std::make_shared<ScriptLog>();
    bridge_ = std::make_unique<internal::WebViewBridge>(*this);
    page_ = std::make_unique<internal::WebPage>(*bridge_);
    page_->resize(static_cast<int>(std::lround(bounds().size.width)), static_cast<int>(std::lround(bounds().size.height)));
    scrollView_ = std::make_shared<ScrollView>(bounds());
    scrollView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    scrollView_->setBackgroundColor(Color::clear());
    addSubview(scrollView_);
    scrollView_->addObserver(
        "contentOffset",
        [this](View&) {
            // Only offsets that did not come from the page, such as a scroll by the user or the
            // app, are passed on to it.
            if (!bridge_->followingPage())
                page_->scrollTo(scrollView_->contentOffset().x, scrollView_->contentOffset().y);
        },
        this);
}

bool WebView::engineAvailable() { return internal::WebPage::startEngine(); }

// A navigation being decided works on its own copy of the old hook; the new one counts from the
// next lookup.
void WebView::setHeaderHook(WebHeaderHook hook)
{
    auto& settings = headerSettings();
    std::lock_guard lock(settings.mutex);
    settings.hook = std::move(hook);
}

void WebView::removeHeaderHook()
{
    auto& settings = headerSettings();
    std::lock_guard lock(settings.mutex);
    settings.hook.reset();
}

void WebView::setTransport(WebTransport transport) { internal::WebPage::setTransport(std::move(transport)); }

void WebView::removeTransport() { internal::WebPage::setTransport(std::nullopt); }

void WebView::trustCertificate(const std::string& host, const std::string& certificatePem)
{
    internal::WebPage::trustCertificate(host, certificatePem);
}

void WebView::setCookieJar(WebCookieJar jar) { internal::WebPage::setCookieJar(std::move(jar)); }

void WebView::removeCookieJar() { internal::WebPage::setCookieJar(std::nullopt); }

void WebView::setStandardHeaders(std::vector<URLRequest::Field> fields)
{
    auto& settings = headerSettings();
    std::lock_guard lock(settings.mutex);
    settings.standard = std::move(fields);
}

void WebView::loadRequest(URLRequest request)
{
    // The standard fields are put into a request of their own to look them up by name without
    // regard to case.
    URLRequest standard;
    standard.headerFields = currentStandardHeaders();
    // The engine's own navigations take these two from its settings.
    internal::WebPage::setUserAgent(standard.valueForHeader("User-Agent").value_or(""));
    internal::WebPage::setLanguages(languageTags(standard.valueForHeader("Accept-Language").value_or("")));
    // The request's own fields win. Standard fields go in before the hook runs in issue(), so one
    // that shares a name with a hook field keeps its standard value at the hook's origins and is
    // removed for others.
    for (const auto& [name, value] : standard.headerFields)
        if (!request.hasHeader(name))
            request.setValue(value, name);
    issue(std::move(request));
}

// With the hook's fields put in here, decideNavigation finds them present and need not refuse the
// app's load just to add them.
void WebView::issue(URLRequest request)
{
    if (auto copy = hookedCopy(request))
        request = std::move(*copy);
    page_->load(request);
}

void WebView::loadHTMLString(const std::string& html, const std::optional<std::string>& baseUrl)
{
    page_->loadHtml(html, baseUrl.value_or(""));
}

void WebView::stopLoading() { page_->stop(); }

void WebView::reload() { page_->reload(); }

bool WebView::isLoading() const { return page_->isLoading(); }

bool WebView::canGoBack() const { return page_->canGoBack(); }

bool WebView::canGoForward() const { return page_->canGoForward(); }

void WebView::goBack() { page_->goBack(); }

void WebView::goForward() { page_->goForward(); }

std::string WebView::url() const { return page_->url(); }

std::string WebView::title() const { return page_->title(); }

void WebView::evaluateJavaScript(const std::string& script, std::function<void(const ScriptResult&)> completion)
{
    const std::uint64_t serial = scriptLog_->nextSerial++;
    // Logged before it runs, so a script the page never answers still shows, without a result.
    scriptLog_->entries.push_back({serial, {script, std::nullopt}});
    // With the limit of 64, the 65th script pushes out the first.
    while (scriptLog_->entries.size() > kScriptLogLimit)
        scriptLog_->entries.pop_front();
    // Captures the log and not the view, so an answer that comes after the view is gone can still
    // be recorded. If the entry has been dropped or cleared meanwhile, no serial matches and only
    // the completion runs.
    page_->evaluate(script, [log = scriptLog_, serial, completion = std::move(completion)](const ScriptResult& result) {
        for (auto& logged : log->entries)
            if (logged.serial == serial)
                logged.entry.result = result;
        if (completion)
            completion(result);
    });
}

std::vector<ScriptLogEntry> WebView::scriptLog() const
{
    std::vector<ScriptLogEntry> entries;
    entries.reserve(scriptLog_->entries.size());
    for (const auto& logged : scriptLog_->entries)
        entries.push_back(logged.entry);
    return entries;
}

// nextSerial keeps counting, so a late answer to a cleared script cannot land on a new entry.
void WebView::clearScriptLog() { scriptLog_->entries.clear(); }

void WebView::addScriptMessageHandler(const std::string& name, std::function<void(const std::string&)> handler)
{
    // Stored before the page learns the name, so a message finds its handler from the start.
    // Adding a name again replaces the earlier handler.
    bridge_->handlers_[name] = std::move(handler);
    page_->addMessageHandler(name);
}

void WebView::removeScriptMessageHandler(const std::string& name)
{
    bridge_->handlers_.erase(name);
    page_->removeMessageHandler(name);
}

void WebView::addUserScript(const std::string& source, bool atDocumentStart)
{
    page_->addUserScript(source, atDocumentStart);
}

bool WebView::hasCurrentSnapshot() const { return page_->hasCurrentSnapshot(); }

void WebView::drawRect(graphics::Context& context, const Rect& rect)
{
    View::drawRect(context, rect);
    // The snapshot is fitted to the whole bounds, whatever part `rect` asks for, and painted over
    // what View has drawn.
    page_->paintSnapshot(context.cairo(), bounds().size.width, bounds().size.height);
}

std::string WebView::displayedText() const
{
    const std::string title = page_->title();
    const std::string address = addressWithoutQuery(page_->url());
    if (title.empty())
        return address;
    // The space appears only when both parts exist: title "News" at "site/a?id=3" gives "News
    // site/a".
    return address.empty() ? title : title + " " + address;
}

// A running load hides an earlier outcome, and a failure goes before the loaded mark: error code
// -1004 gives "failed -1004". Before any load has finished or failed the result is empty.
std::string WebView::stateDescription() const
{
    if (page_->isLoading())
        return "loading";
    if (lastError_)
        return "failed " + std::to_string(lastError_->code);
    return loaded_ ? "loaded" : "";
}

void WebView::boundsSizeDidChange(Size oldSize)
{
    View::boundsSizeDidChange(oldSize);
    // The page counts in whole points, so a width of 320.4 becomes 320 and one of 320.5 becomes
    // 321. The resize comes first, so that the snapshot asked for below is of the new size.
    page_->resize(static_cast<int>(std::lround(bounds().size.width)), static_cast<int>(std::lround(bounds().size.height)));
    // Until a load has finished no snapshot is asked for here; pageDidFinish and pageDidFail take
    // one themselves.
    if (loaded_)
        page_->refreshSnapshot();
}

} // namespace kit
