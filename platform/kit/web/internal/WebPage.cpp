#include "platform/kit/web/internal/WebPage.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>

// Two calls of the toolkit's X11 backend, declared here: its header brings in Xlib's macros
// (None, Status, Bool, ...), which would reach the sources compiled after this one.
extern "C" {
GType gdk_x11_display_get_type(void);
void gdk_x11_display_set_window_scale(GdkDisplay* display, gint scale);
}

namespace kit::internal {
namespace {

// The engine of the process: the toolkit, one context shared by every page (cookies and caches
// in memory only), the settings the pages share, and the pump from the main run loop.
struct Engine {
    bool started = false;
    bool available = false;
    WebKitWebContext* context = nullptr;
    std::string userAgent;
    std::vector<std::string> languages;
    int pages = 0;
    foundation::RunLoop::SourceId pump = 0;
};

// The app's cookie jar and what the engine's own store holds of it: the jar's version the store
// was last filled from, the cookies known to be in the store (filled or recorded), and a count of
// fillings, so that a reading of the store taken while one was under way is not mistaken for
// cookies a page set.
struct JarState {
    std::optional<WebCookieJar> jar;
    std::optional<std::uint64_t> filledVersion;
    std::vector<WebCookie> known;
    unsigned fillings = 0;
    int fillingsUnderWay = 0;
};

JarState& jarState()
{
    static auto* the = new JarState();
    return *the;
}

Engine& engine()
{
    static auto* the = new Engine(); // lives for the process, like the toolkit
    return *the;
}

// The engine's ready work, bounded so that a page that keeps the engine busy cannot hold the
// loop.
void pumpEngine()
{
    for (int round = 0; round < 64 && g_main_context_iteration(nullptr, FALSE); ++round) {
    }
}

void pageCreated()
{
    auto& e = engine();
    if (e.pages++ == 0)
        e.pump = foundation::RunLoop::main().addSource(pumpEngine);
}

void pageDestroyed()
{
    auto& e = engine();
    if (--e.pages == 0)
        foundation::RunLoop::main().removeSource(e.pump);
}

// The platform's code for an engine error.
WebError errorFrom(const GError* error, const std::string& url)
{
    WebError result{-1, kURLErrorDomain, error->message ? error->message : "", url};
    if (error->domain == WEBKIT_POLICY_ERROR || error->domain == WEBKIT_PLUGIN_ERROR) {
        result.code = error->code;
        result.domain = kWebKitErrorDomain;
        return result;
    }
    if (error->domain == WEBKIT_NETWORK_ERROR) {
        switch (error->code) {
        case WEBKIT_NETWORK_ERROR_CANCELLED: result.code = -999; break;
        case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL: result.code = -1002; break;
        case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST: result.code = -1100; break;
        case WEBKIT_NETWORK_ERROR_TRANSPORT: result.code = -1005; break;
        default: break;
        }
        return result;
    }
    if (error->domain == G_RESOLVER_ERROR) {
        result.code = -1003;
        return result;
    }
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_CONNECTION_REFUSED:
        case G_IO_ERROR_HOST_UNREACHABLE: result.code = -1004; break;
        case G_IO_ERROR_HOST_NOT_FOUND: result.code = -1003; break;
        case G_IO_ERROR_TIMED_OUT: result.code = -1001; break;
        case G_IO_ERROR_NETWORK_UNREACHABLE: result.code = -1009; break;
        case G_IO_ERROR_CANCELLED: result.code = -999; break;
        case G_IO_ERROR_CONNECTION_CLOSED: result.code = -1005; break; // the same value as a broken pipe
        default: break;
        }
        return result;
    }
    if (error->domain == G_TLS_ERROR)
        result.code = -1202;
    return result;
}

std::string text(const char* value) { return value ? value : ""; }

std::string ownedText(char* value)
{
    std::string result = text(value);
    g_free(value);
    return result;
}

URLRequest requestFrom(WebKitURIRequest* source)
{
    URLRequest request(text(webkit_uri_request_get_uri(source)));
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(source)) {
        SoupMessageHeadersIter iter;
        soup_message_headers_iter_init(&iter, headers);
        const char* name = nullptr;
        const char* value = nullptr;
        while (soup_message_headers_iter_next(&iter, &name, &value))
            request.headerFields.emplace_back(name, value);
    }
    return request;
}

ScriptResult resultFrom(JSCValue* value)
{
    ScriptResult result;
    if (jsc_value_is_undefined(value))
        return result;
    result.json = ownedText(jsc_value_to_json(value, 0));
    result.text = jsc_value_is_string(value) ? ownedText(jsc_value_to_string(value)) : result.json;
    return result;
}

} // namespace

struct WebPage::State {
    WebPageClient* client = nullptr;
    std::weak_ptr<State> self;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* content = nullptr;
    GCancellable* cancellable = nullptr;
    std::map<std::string, gulong> messageHandlers;
    cairo_surface_t* snapshot = nullptr;
    // The device pixels a point of the page is drawn with, and of the snapshot under way.
    int scale = 0;
    int snapshotScale = 1;
    bool snapshotInFlight = false;
    bool snapshotAgain = false;
    bool snapshotCurrent = false;
    // Set when this page ignored a navigation: the interruption that follows is not a failure.
    bool ignoredNavigation = false;
    bool failed = false;
    // Counts the loads started, so that a finish reported late belongs to the load still current.
    unsigned loads = 0;
    // The document's title, read when a load finishes and kept as the engine reports changes
    // (its own report can come after the finish).
    std::string title;

    ~State()
    {
        if (snapshot)
            cairo_surface_destroy(snapshot);
    }
};

namespace {

using State = WebPage::State;

// Async calls carry a weak reference to the page's state, so a page that went away is not
// touched.
struct Pending {
    std::weak_ptr<State> state;
    std::function<void(const ScriptResult&)> completion;
};

void readGeometry(const std::shared_ptr<State>& state);
void takeSnapshot(const std::shared_ptr<State>& state);

// The screen's scale as the toolkit takes it: a whole number, rounded up so that a page is never
// drawn with fewer pixels than the screen has.
int screenScale() { return std::max(1, static_cast<int>(std::ceil(Screen::main().scale() - 1e-6))); }

// Sets the toolkit's window scale to the screen's. It is one value for the whole display; the
// engine reads it from a page's widget when told that the widget's scale changed, and then lays
// the page out in points (CSS pixels) drawn with that many device pixels each.
void matchScreenScale(State& state)
{
    // What the display was last set to: another page may have set it since this one looked.
    static int displayScale = 0;
    const int scale = screenScale();
    if (scale != displayScale) {
        GdkDisplay* display = gdk_display_get_default();
        if (display && G_TYPE_CHECK_INSTANCE_TYPE(display, gdk_x11_display_get_type()))
            gdk_x11_display_set_window_scale(display, scale);
        displayScale = scale;
    }
    if (scale == state.scale)
        return;
    state.scale = scale;
    if (state.view)
        g_object_notify(G_OBJECT(state.view), "scale-factor");
    state.snapshotCurrent = false;
}

void snapshotArrived(GObject* object, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(object), result, &error);
    if (error)
        g_error_free(error);
    auto state = pending->state.lock();
    if (!state) {
        if (surface)
            cairo_surface_destroy(surface);
        return;
    }
    state->snapshotInFlight = false;
    if (surface) {
        if (state->snapshot)
            cairo_surface_destroy(state->snapshot);
        // The engine gives the page's device pixels; with their scale set, the surface measures
        // in points wherever it is drawn.
        cairo_surface_set_device_scale(surface, state->snapshotScale, state->snapshotScale);
        state->snapshot = surface;
    }
    if (state->snapshotAgain) {
        takeSnapshot(state);
        return;
    }
    state->snapshotCurrent = true;
}

void takeSnapshot(const std::shared_ptr<State>& state)
{
    state->snapshotCurrent = false;
    if (state->snapshotInFlight) {
        state->snapshotAgain = true;
        return;
    }
    matchScreenScale(*state);
    state->snapshotInFlight = true;
    state->snapshotAgain = false;
    state->snapshotScale = state->scale;
    webkit_web_view_get_snapshot(state->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
        WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND, state->cancellable, snapshotArrived,
        new Pending{state, {}});
}

void scriptFinished(GObject* object, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(object), result, &error);
    ScriptResult outcome;
    if (value) {
        outcome = resultFrom(value);
        g_object_unref(value);
    } else {
        outcome.error = error && error->message ? error->message : "the script failed";
    }
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error)
        g_error_free(error);
    auto state = pending->state.lock();
    if (!state || cancelled)
        return;
    // A script may have changed what the page shows.
    readGeometry(state);
    takeSnapshot(state);
    if (pending->completion)
        pending->completion(outcome);
}

void evaluateIn(const std::shared_ptr<State>& state, const std::string& script,
    std::function<void(const ScriptResult&)> completion)
{
    webkit_web_view_evaluate_javascript(state->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
        nullptr, state->cancellable, scriptFinished, new Pending{state, std::move(completion)});
}

SoupCookie* soupCookieFrom(const WebCookie& cookie)
{
    SoupCookie* made = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), cookie.domain.c_str(),
        cookie.path.empty() ? "/" : cookie.path.c_str(), -1);
    soup_cookie_set_secure(made, cookie.secure);
    soup_cookie_set_http_only(made, cookie.httpOnly);
    return made;
}

WebCookie webCookieFrom(SoupCookie* cookie)
{
    return WebCookie{text(soup_cookie_get_name(cookie)), text(soup_cookie_get_value(cookie)),
        text(soup_cookie_get_domain(cookie)), text(soup_cookie_get_path(cookie)),
        soup_cookie_get_secure(cookie) != FALSE, soup_cookie_get_http_only(cookie) != FALSE};
}

bool sameCookieSlot(const WebCookie& a, const WebCookie& b)
{
    return a.name == b.name && a.domain == b.domain && a.path == b.path;
}

struct Filling {
    std::uint64_t version;
    std::function<void()> then;
};

void fillingDone(std::unique_ptr<Filling> filling)
{
    auto& jar = jarState();
    --jar.fillingsUnderWay;
    jar.filledVersion = filling->version;
    filling->then();
}

void storeFilled(GObject* object, GAsyncResult* result, gpointer data)
{
    GError* error = nullptr;
    webkit_cookie_manager_replace_cookies_finish(WEBKIT_COOKIE_MANAGER(object), result, &error);
    if (error)
        g_error_free(error);
    fillingDone(std::unique_ptr<Filling>(static_cast<Filling*>(data)));
}

void storeEmptied(GObject* object, GAsyncResult* result, gpointer data)
{
    GError* error = nullptr;
    webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(object), result, &error);
    if (error)
        g_error_free(error);
    fillingDone(std::unique_ptr<Filling>(static_cast<Filling*>(data)));
}

// Fills the engine's store with the jar's cookies when the jar has changed since the last
// filling, then runs `then` (at once when nothing needs doing).
void fillStoreFromJar(std::function<void()> then)
{
    auto& jar = jarState();
    if (!jar.jar || !engine().available) {
        then();
        return;
    }
    const std::uint64_t version = jar.jar->version ? jar.jar->version() : 0;
    if (jar.filledVersion == version) {
        then();
        return;
    }
    jar.known = jar.jar->cookies ? jar.jar->cookies() : std::vector<WebCookie>{};
    ++jar.fillings;
    ++jar.fillingsUnderWay;
    auto* filling = new Filling{version, std::move(then)};
    if (jar.known.empty()) {
        // Replacing takes at least one cookie.
        webkit_website_data_manager_clear(webkit_web_context_get_website_data_manager(engine().context),
            WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr, storeEmptied, filling);
        return;
    }
    GList* list = nullptr;
    for (const auto& cookie : jar.known)
        list = g_list_prepend(list, soupCookieFrom(cookie));
    list = g_list_reverse(list);
    webkit_cookie_manager_replace_cookies(webkit_web_context_get_cookie_manager(engine().context), list, nullptr,
        storeFilled, filling);
    g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
}

struct StoreReading {
    unsigned fillings;
    std::function<void()> then;
};

void storeRead(GObject* object, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<StoreReading> reading(static_cast<StoreReading*>(data));
    GError* error = nullptr;
    GList* cookies = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(object), result, &error);
    if (error)
        g_error_free(error);
    auto& jar = jarState();
    // A reading taken while the store was being filled shows some of the jar's old cookies.
    if (jar.jar && jar.jar->record && reading->fillings == jar.fillings && jar.fillingsUnderWay == 0) {
        const auto before = jar.jar->version ? jar.jar->version() : 0;
        const bool wasFilled = jar.filledVersion == before;
        bool recorded = false;
        for (GList* item = cookies; item; item = item->next) {
            const WebCookie cookie = webCookieFrom(static_cast<SoupCookie*>(item->data));
            if (std::find(jar.known.begin(), jar.known.end(), cookie) != jar.known.end())
                continue;
            std::erase_if(jar.known, [&](const WebCookie& kept) { return sameCookieSlot(kept, cookie); });
            jar.known.push_back(cookie);
            jar.jar->record(cookie);
            recorded = true;
        }
        // The engine holds what it just gave the jar: no filling is due for that.
        if (recorded && wasFilled && jar.jar->version)
            jar.filledVersion = jar.jar->version();
    }
    g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
    if (reading->then)
        reading->then();
}

// Gives the jar the cookies of the engine's store that pages set, then runs `then`.
void recordStoreIntoJar(std::function<void()> then)
{
    auto& jar = jarState();
    if (!jar.jar || !engine().available) {
        if (then)
            then();
        return;
    }
    webkit_cookie_manager_get_all_cookies(webkit_web_context_get_cookie_manager(engine().context), nullptr,
        storeRead, new StoreReading{jar.fillings, std::move(then)});
}

void storeChanged(WebKitCookieManager*, gpointer) { recordStoreIntoJar({}); }

// The engine sends the cookies of its own store and drops a "Cookie" field set on a request, so
// a request's cookies go into the store for its host first (as session cookies) and the load
// follows once they are in.
struct CookieLoad {
    std::weak_ptr<State> state;
    WebKitURIRequest* request = nullptr;
    int pending = 0;
};

void cookieAdded(GObject* object, GAsyncResult* result, gpointer data)
{
    auto* load = static_cast<CookieLoad*>(data);
    GError* error = nullptr;
    webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(object), result, &error);
    if (error)
        g_error_free(error);
    if (--load->pending > 0)
        return;
    std::unique_ptr<CookieLoad> done(load);
    if (const auto state = done->state.lock(); state && state->view)
        webkit_web_view_load_request(state->view, done->request);
    g_object_unref(done->request);
}

// The name-value pairs of a "Cookie" field ("a=1; b=2; ").
std::vector<std::pair<std::string, std::string>> cookiePairs(const std::string& field)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    while (start < field.size()) {
        auto end = field.find(';', start);
        if (end == std::string::npos)
            end = field.size();
        std::string pair = field.substr(start, end - start);
        pair.erase(0, pair.find_first_not_of(' '));
        pair.erase(pair.find_last_not_of(' ') + 1);
        if (const auto equals = pair.find('='); equals != std::string::npos && equals > 0)
            pairs.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        start = end + 1;
    }
    return pairs;
}

// Puts the cookies into the store and loads the request after them; false when there is
// nothing to put (no cookies, or an address without a host).
bool loadAfterCookies(const std::shared_ptr<State>& state, WebKitURIRequest* source, const std::string& field)
{
    const auto pairs = cookiePairs(field);
    GUri* uri = g_uri_parse(webkit_uri_request_get_uri(source), G_URI_FLAGS_NONE, nullptr);
    const std::string host = uri && g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    if (uri)
        g_uri_unref(uri);
    if (pairs.empty() || host.empty())
        return false;
    WebKitCookieManager* manager = webkit_web_context_get_cookie_manager(engine().context);
    auto* load = new CookieLoad{state, WEBKIT_URI_REQUEST(g_object_ref(source)), static_cast<int>(pairs.size())};
    for (const auto& [name, value] : pairs) {
        SoupCookie* cookie = soup_cookie_new(name.c_str(), value.c_str(), host.c_str(), "/", -1);
        webkit_cookie_manager_add_cookie(manager, cookie, nullptr, cookieAdded, load);
        soup_cookie_free(cookie);
    }
    return true;
}

void geometryRead(GObject* object, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(object), result, &error);
    if (error)
        g_error_free(error);
    auto state = pending->state.lock();
    if (!value)
        return;
    double numbers[4] = {};
    if (jsc_value_is_array(value))
        for (unsigned i = 0; i < 4; ++i) {
            JSCValue* item = jsc_value_object_get_property_at_index(value, i);
            numbers[i] = jsc_value_to_double(item);
            g_object_unref(item);
        }
    g_object_unref(value);
    if (state)
        state->client->pageGeometry(numbers[0], numbers[1], numbers[2], numbers[3]);
}

void readGeometry(const std::shared_ptr<State>& state)
{
    static const char* script = "[window.scrollX, window.scrollY, document.documentElement ? "
                                "document.documentElement.scrollWidth : 0, document.documentElement ? "
                                "document.documentElement.scrollHeight : 0]";
    webkit_web_view_evaluate_javascript(state->view, script, -1, nullptr, nullptr, state->cancellable, geometryRead,
        new Pending{state, {}});
}

gboolean decidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    auto* state = static_cast<State*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        // An answer the view cannot show ends the load (the engine reports 102).
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        if (webkit_response_policy_decision_is_main_frame_main_resource(response)
            && !webkit_response_policy_decision_is_mime_type_supported(response)) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    auto* navigation = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* source = webkit_navigation_action_get_request(navigation);
    const URLRequest request = requestFrom(source);
    const auto navigationType = static_cast<WebNavigationType>(webkit_navigation_action_get_navigation_type(navigation));
    const bool allowed
        = state->client->decideNavigation(request, navigationType, webkit_navigation_action_is_redirect(navigation));
    if (!allowed || type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        state->ignoredNavigation = true;
        // A page's link to a new window opens in this one.
        if (allowed)
            webkit_web_view_load_request(view, source);
        return TRUE;
    }
    webkit_policy_decision_use(decision);
    return TRUE;
}

struct TitleRead {
    std::weak_ptr<State> state;
    unsigned load;
};

void titleRead(GObject* object, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<TitleRead> read(static_cast<TitleRead*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(object), result, &error);
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error)
        g_error_free(error);
    std::string title;
    if (value) {
        if (jsc_value_is_string(value))
            title = ownedText(jsc_value_to_string(value));
        g_object_unref(value);
    }
    auto state = read->state.lock();
    if (!state || cancelled || state->loads != read->load || state->failed)
        return;
    state->title = title;
    state->client->pageDidFinish();
}

void titleChanged(WebKitWebView* view, GParamSpec*, gpointer data)
{
    auto* state = static_cast<State*>(data);
    state->title = text(webkit_web_view_get_title(view));
}

void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
{
    auto* state = static_cast<State*>(data);
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        ++state->loads;
        state->failed = false;
        state->ignoredNavigation = false;
        state->snapshotCurrent = false;
        state->client->pageDidStart();
        break;
    case WEBKIT_LOAD_FINISHED: {
        if (state->failed)
            break;
        // The finish is told once the title is known, so the delegate reads the page's own.
        // The cookies the page set are in the jar before the finish is told.
        const unsigned load = state->loads;
        recordStoreIntoJar([weak = state->self, load] {
            const auto current = weak.lock();
            if (!current || current->loads != load)
                return;
            webkit_web_view_evaluate_javascript(current->view, "document.title", -1, nullptr, nullptr,
                current->cancellable, titleRead, new TitleRead{current->self, load});
        });
        break;
    }
    default:
        break;
    }
}

gboolean loadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* uri, GError* error, gpointer data)
{
    auto* state = static_cast<State*>(data);
    state->failed = true;
    const WebError failure = errorFrom(error, text(uri));
    const bool interrupted = (failure.domain == kWebKitErrorDomain
                                 && failure.code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)
        || failure.code == -999;
    if (interrupted && state->ignoredNavigation) {
        state->ignoredNavigation = false;
        return TRUE;
    }
    (void)view;
    state->client->pageDidFail(failure);
    return TRUE; // no error page
}

gboolean tlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer data)
{
    auto* state = static_cast<State*>(data);
    state->failed = true;
    state->client->pageDidFail(WebError{-1202, kURLErrorDomain, "the server's certificate is not trusted", text(uri)});
    return TRUE;
}

struct MessageChannel {
    State* state;
    std::string name;
};

void messageReceived(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer data)
{
    auto* channel = static_cast<MessageChannel*>(data);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    JSCValue* value = webkit_javascript_result_get_js_value(message);
    G_GNUC_END_IGNORE_DEPRECATIONS
    const std::string json = jsc_value_is_undefined(value) ? "null" : ownedText(jsc_value_to_json(value, 0));
    channel->state->client->pageMessage(channel->name, json);
}

void freeChannel(gpointer data, GClosure*) { delete static_cast<MessageChannel*>(data); }

} // namespace

bool WebPage::startEngine()
{
    auto& e = engine();
    if (e.started)
        return e.available;
    e.started = true;
    assert(foundation::RunLoop::isMainThread());
    // No accessibility bus: nothing here is read aloud, and looking for it costs time.
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
    if (!gtk_init_check(nullptr, nullptr))
        return false;
    // Glyphs as the platform's own text has them: unhinted, at their fractional advances, grey
    // antialiased (the engine takes these from the toolkit's settings).
    g_object_set(gtk_settings_get_default(), "gtk-xft-hinting", 0, "gtk-xft-hintstyle", "hintnone",
        "gtk-xft-antialias", 1, "gtk-xft-rgba", "none", nullptr);
    e.context = webkit_web_context_new_ephemeral();
    webkit_web_context_set_cache_model(e.context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // Cookies a page's script sets after its load reach the jar too.
    g_signal_connect(webkit_web_context_get_cookie_manager(e.context), "changed", G_CALLBACK(storeChanged), nullptr);
    e.available = true;
    return true;
}

void WebPage::setCookieJar(std::optional<WebCookieJar> jar)
{
    auto& state = jarState();
    state.jar = std::move(jar);
    state.filledVersion.reset();
    state.known.clear();
}

bool WebPage::cookiesCurrent()
{
    const auto& state = jarState();
    if (!state.jar || !state.jar->version)
        return true;
    return state.filledVersion == state.jar->version();
}

void WebPage::setUserAgent(const std::string& userAgent) { engine().userAgent = userAgent; }

void WebPage::setLanguages(const std::vector<std::string>& languages)
{
    auto& e = engine();
    if (!e.available || languages == e.languages)
        return;
    e.languages = languages;
    std::vector<const gchar*> list;
    for (const auto& language : languages)
        list.push_back(language.c_str());
    list.push_back(nullptr);
    webkit_web_context_set_preferred_languages(e.context, languages.empty() ? nullptr : list.data());
}

WebPage::WebPage(WebPageClient& client) : state_(std::make_shared<State>())
{
    state_->client = &client;
    if (!startEngine())
        return;
    auto& e = engine();
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    // Text a page sets no font for is in the client's own font, as on its native screens; the
    // engine falls back to the standard family for a page's fonts the machine lacks, and to the
    // pinned family (the machine's only face with Chinese) for characters its fonts miss.
    // Monospace keeps the machine's fixed-width face.
    const char* family = graphics::Font::familyName();
    webkit_settings_set_default_font_family(settings, family);
    webkit_settings_set_sans_serif_font_family(settings, family);
    webkit_settings_set_serif_font_family(settings, family);
    if (!e.userAgent.empty())
        webkit_settings_set_user_agent(settings, e.userAgent.c_str());
    state_->content = webkit_user_content_manager_new();
    state_->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", e.context, "settings", settings,
        "user-content-manager", state_->content, nullptr));
    g_object_unref(settings);
    // Where the page paints nothing the kit view's own background shows.
    GdkRGBA clear = {0, 0, 0, 0};
    webkit_web_view_set_background_color(state_->view, &clear);
    state_->cancellable = g_cancellable_new();
    // The window takes the display's scale as it is made.
    matchScreenScale(*state_);
    state_->window = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(state_->window), GTK_WIDGET(state_->view));
    resize(1, 1);
    gtk_widget_show_all(state_->window);

    state_->self = state_;
    State* raw = state_.get();
    g_signal_connect(state_->view, "notify::title", G_CALLBACK(titleChanged), raw);
    g_signal_connect(state_->view, "decide-policy", G_CALLBACK(decidePolicy), raw);
    g_signal_connect(state_->view, "load-changed", G_CALLBACK(loadChanged), raw);
    g_signal_connect(state_->view, "load-failed", G_CALLBACK(loadFailed), raw);
    g_signal_connect(state_->view, "load-failed-with-tls-errors", G_CALLBACK(tlsFailed), raw);
    pageCreated();
}

WebPage::~WebPage()
{
    if (!state_->view)
        return;
    g_cancellable_cancel(state_->cancellable);
    g_signal_handlers_disconnect_by_data(state_->view, state_.get());
    for (const auto& [name, handler] : state_->messageHandlers) {
        g_signal_handler_disconnect(state_->content, handler);
        webkit_user_content_manager_unregister_script_message_handler(state_->content, name.c_str());
    }
    webkit_web_view_stop_loading(state_->view);
    gtk_widget_destroy(state_->window);
    g_object_unref(state_->content);
    g_object_unref(state_->cancellable);
    pageDestroyed();
}

void WebPage::load(const URLRequest& request)
{
    if (!state_->view)
        return;
    matchScreenScale(*state_);
    WebKitURIRequest* source = webkit_uri_request_new(request.url.c_str());
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(source))
        for (const auto& [name, value] : request.headerFields)
            if (!URLRequest::sameHeaderName(name, "Cookie"))
                soup_message_headers_replace(headers, name.c_str(), value.c_str());
    auto& e = engine();
    if (!e.userAgent.empty())
        webkit_settings_set_user_agent(webkit_web_view_get_settings(state_->view), e.userAgent.c_str());
    const auto cookies = request.valueForHeader("Cookie");
    // The jar's cookies go into the engine's store first, the request's own after them.
    fillStoreFromJar([weak = std::weak_ptr<State>(state_), source, cookies] {
        const auto state = weak.lock();
        if (state && state->view && (!cookies || !loadAfterCookies(state, source, *cookies)))
            webkit_web_view_load_request(state->view, source);
        g_object_unref(source);
    });
}

void WebPage::loadHtml(const std::string& html, const std::string& baseUrl)
{
    if (!state_->view)
        return;
    matchScreenScale(*state_);
    // The text's resources and links under its base address go out with the jar's cookies.
    fillStoreFromJar([weak = std::weak_ptr<State>(state_), html, baseUrl] {
        if (const auto state = weak.lock(); state && state->view)
            webkit_web_view_load_html(state->view, html.c_str(), baseUrl.empty() ? nullptr : baseUrl.c_str());
    });
}

void WebPage::stop()
{
    if (state_->view)
        webkit_web_view_stop_loading(state_->view);
}

void WebPage::reload()
{
    if (state_->view)
        webkit_web_view_reload(state_->view);
}

void WebPage::goBack()
{
    if (state_->view)
        webkit_web_view_go_back(state_->view);
}

void WebPage::goForward()
{
    if (state_->view)
        webkit_web_view_go_forward(state_->view);
}

bool WebPage::canGoBack() const { return state_->view && webkit_web_view_can_go_back(state_->view); }

bool WebPage::canGoForward() const { return state_->view && webkit_web_view_can_go_forward(state_->view); }

bool WebPage::isLoading() const { return state_->view && webkit_web_view_is_loading(state_->view); }

std::string WebPage::url() const { return state_->view ? text(webkit_web_view_get_uri(state_->view)) : ""; }

std::string WebPage::title() const { return state_->title; }

void WebPage::evaluate(const std::string& script, std::function<void(const ScriptResult&)> completion)
{
    if (!state_->view) {
        if (completion)
            completion(ScriptResult{{}, {}, "the web engine is not running"});
        return;
    }
    evaluateIn(state_, script, std::move(completion));
}

void WebPage::addMessageHandler(const std::string& name)
{
    if (!state_->view || state_->messageHandlers.contains(name))
        return;
    const std::string signal = "script-message-received::" + name;
    const gulong handler = g_signal_connect_data(state_->content, signal.c_str(), G_CALLBACK(messageReceived),
        new MessageChannel{state_.get(), name}, freeChannel, GConnectFlags(0));
    webkit_user_content_manager_register_script_message_handler(state_->content, name.c_str());
    state_->messageHandlers.emplace(name, handler);
}

void WebPage::removeMessageHandler(const std::string& name)
{
    auto found = state_->messageHandlers.find(name);
    if (found == state_->messageHandlers.end())
        return;
    g_signal_handler_disconnect(state_->content, found->second);
    webkit_user_content_manager_unregister_script_message_handler(state_->content, name.c_str());
    state_->messageHandlers.erase(found);
}

void WebPage::addUserScript(const std::string& source, bool atDocumentStart)
{
    if (!state_->view)
        return;
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        atDocumentStart ? WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START : WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END,
        nullptr, nullptr);
    webkit_user_content_manager_add_script(state_->content, script);
    webkit_user_script_unref(script);
}

void WebPage::scrollTo(double x, double y)
{
    if (!state_->view)
        return;
    const std::string script = "window.scrollTo(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    evaluateIn(state_, script, {});
}

void WebPage::resize(int width, int height)
{
    if (!state_->view)
        return;
    width = std::max(width, 1);
    height = std::max(height, 1);
    gtk_widget_set_size_request(GTK_WIDGET(state_->view), width, height);
    gtk_window_resize(GTK_WINDOW(state_->window), width, height);
    matchScreenScale(*state_);
    state_->snapshotCurrent = false;
}

void WebPage::refreshSnapshot()
{
    if (state_->view)
        takeSnapshot(state_);
}

bool WebPage::hasCurrentSnapshot() const { return state_->snapshotCurrent; }

void WebPage::paintSnapshot(cairo_t* cairo, double width, double height) const
{
    cairo_surface_t* surface = state_->snapshot;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return;
    const int pixelsWide = cairo_image_surface_get_width(surface);
    const int pixelsHigh = cairo_image_surface_get_height(surface);
    if (pixelsWide <= 0 || pixelsHigh <= 0)
        return;
    cairo_save(cairo);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_clip(cairo);
    // The snapshot's device scale is the page's: at the screen's scale its pixels land one on one
    // on the context's.
    cairo_set_source_surface(cairo, surface, 0, 0);
    cairo_paint(cairo);
    cairo_restore(cairo);
}

} // namespace kit::internal
