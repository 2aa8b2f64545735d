#include "platform/kit/web/internal/WebPage.h"

#include "platform/foundation/Limits.h"
#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <mutex>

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

// The errors of the transport's loads, with the platform's codes.
GQuark transportErrorDomain() { return g_quark_from_static_string("lumo-web-transport-error-quark"); }

// The platform's code for an engine error.
WebError errorFrom(const GError* error, const std::string& url)
{
    WebError result{-1, kURLErrorDomain, error->message ? error->message : "", url};
    if (error->domain == transportErrorDomain()) {
        result.code = error->code;
        return result;
    }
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

// The scheme under which the engine sees the transport's origins: its loads of such an address
// come to the transport handler instead of its network stack.
constexpr std::string_view kTransportScheme = "lumo-https";
constexpr std::string_view kHttpsScheme = "https";

std::string lowercased(std::string value)
{
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return value;
}

// "https://host:port" of an https address (or of its transport form), the port written out;
// nullopt for any other address.
std::optional<std::string> httpsOrigin(const std::string& url)
{
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return std::nullopt;
    const std::string scheme = lowercased(text(g_uri_get_scheme(uri)));
    const std::string host = lowercased(text(g_uri_get_host(uri)));
    const int port = g_uri_get_port(uri);
    g_uri_unref(uri);
    if ((scheme != kHttpsScheme && scheme != kTransportScheme) || host.empty())
        return std::nullopt;
    return "https://" + host + ":" + std::to_string(port > 0 ? port : 443);
}

// The app's transport, set from any thread, with its origins as httpsOrigin writes them and a
// count of its changes.
struct TransportSettings {
    std::mutex mutex;
    std::optional<WebTransport> transport;
    std::vector<std::string> origins;
    std::uint64_t version = 0;
};

TransportSettings& transportSettings()
{
    static auto* the = new TransportSettings();
    return *the;
}

std::optional<WebTransport> currentTransport()
{
    auto& settings = transportSettings();
    std::lock_guard lock(settings.mutex);
    return settings.transport;
}

bool onTransport(const std::string& url)
{
    const auto origin = httpsOrigin(url);
    if (!origin)
        return false;
    auto& settings = transportSettings();
    std::lock_guard lock(settings.mutex);
    return std::find(settings.origins.begin(), settings.origins.end(), *origin) != settings.origins.end();
}

bool hasScheme(const std::string& url, std::string_view scheme)
{
    return url.size() > scheme.size() && url[scheme.size()] == ':'
        && lowercased(url.substr(0, scheme.size())) == scheme;
}

// The address the engine loads for an address of the app: an https address on the transport's
// origins in its transport form, any other as it is.
std::string engineAddress(const std::string& url)
{
    if (!hasScheme(url, kHttpsScheme) || !onTransport(url))
        return url;
    return std::string(kTransportScheme) + url.substr(kHttpsScheme.size());
}

// The address of the app for an address of the engine.
std::string appAddress(const std::string& url)
{
    if (!hasScheme(url, kTransportScheme))
        return url;
    return std::string(kHttpsScheme) + url.substr(kTransportScheme.size());
}

std::string ownedText(char* value)
{
    std::string result = text(value);
    g_free(value);
    return result;
}

URLRequest requestFrom(WebKitURIRequest* source)
{
    URLRequest request(appAddress(text(webkit_uri_request_get_uri(source))));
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
    // The engine keeps no header fields on its requests for the transport's addresses: those of
    // the app's last load of such an address, and of the navigation last let through (whose
    // address tells the transport a page's own load from its resources).
    std::optional<std::pair<std::string, std::vector<URLRequest::Field>>> issued;
    std::string navigationUrl;
    std::vector<URLRequest::Field> navigationFields;
    // A navigation to the transport's origins, issued again in its transport form, and the kind
    // of navigation it was.
    std::optional<std::pair<std::string, WebNavigationType>> rerouted;
    bool failed = false;
    // Counts the loads started, so that a finish reported late belongs to the load still current.
    unsigned loads = 0;
    // The document's title, read when a load finishes and kept as the engine reports changes
    // (its own report can come after the finish).
    std::string title;
    // Held from a load asked for until its finish or failure is told: the engine works for the
    // page meanwhile, so the clock must not skip ahead (Activity::Outside).
    foundation::Activity::Token loading;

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
// An engine call on its way (a script, a snapshot, a geometry read): the engine works for the
// page until it answers, so the clock must not skip ahead meanwhile.
struct Pending {
    std::weak_ptr<State> state;
    std::function<void(const ScriptResult&)> completion;
    foundation::Activity::Token working = foundation::Activity::begin(foundation::Activity::Kind::Outside, "web engine call");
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

void followTransport(std::function<void()> then);

// Loads a request of the app in the page: once the engine's rules follow the transport and its
// store holds the jar's cookies (and the request's own after them).
void loadRequestIn(const std::shared_ptr<State>& state, const URLRequest& request)
{
    WebKitURIRequest* source = webkit_uri_request_new(engineAddress(request.url).c_str());
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(source))
        for (const auto& [name, value] : request.headerFields)
            if (!URLRequest::sameHeaderName(name, "Cookie"))
                soup_message_headers_replace(headers, name.c_str(), value.c_str());
    auto& e = engine();
    if (!e.userAgent.empty())
        webkit_settings_set_user_agent(webkit_web_view_get_settings(state->view), e.userAgent.c_str());
    const auto cookies = request.valueForHeader("Cookie");
    std::vector<URLRequest::Field> fields;
    for (const auto& field : request.headerFields)
        if (!URLRequest::sameHeaderName(field.first, "Cookie"))
            fields.push_back(field);
    followTransport([weak = std::weak_ptr<State>(state), source, cookies, fields] {
        fillStoreFromJar([weak, source, cookies, fields] {
            const auto current = weak.lock();
            if (current && current->view) {
                const std::string address = text(webkit_uri_request_get_uri(source));
                if (appAddress(address) != address)
                    current->issued = {address, fields};
                if (!cookies || !loadAfterCookies(current, source, *cookies))
                    webkit_web_view_load_request(current->view, source);
            }
            g_object_unref(source);
        });
    });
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
    const std::string engineUrl = text(webkit_uri_request_get_uri(source));
    auto navigationType = static_cast<WebNavigationType>(webkit_navigation_action_get_navigation_type(navigation));
    // The engine's network stack never goes to the transport's origins: a navigation there goes
    // again in its transport form.
    if (const auto routed = engineAddress(engineUrl); routed != engineUrl) {
        webkit_policy_decision_ignore(decision);
        state->ignoredNavigation = true;
        state->rerouted = {routed, navigationType};
        foundation::RunLoop::main().post([weak = state->self, request = requestFrom(source)] {
            if (const auto current = weak.lock(); current && current->view)
                loadRequestIn(current, request);
        });
        return TRUE;
    }
    if (state->rerouted && state->rerouted->first == engineUrl) {
        navigationType = state->rerouted->second;
        state->rerouted.reset();
    }
    URLRequest request = requestFrom(source);
    if (state->issued && state->issued->first == engineUrl) {
        const auto issuedFields = std::move(state->issued->second);
        state->issued.reset();
        for (const auto& [name, value] : issuedFields)
            if (!request.hasHeader(name))
                request.headerFields.emplace_back(name, value);
    }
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
    state->navigationUrl = engineUrl;
    state->navigationFields.clear();
    if (hasScheme(engineUrl, kTransportScheme))
        for (const auto& field : request.headerFields)
            if (!URLRequest::sameHeaderName(field.first, "Cookie"))
                state->navigationFields.push_back(field);
    webkit_policy_decision_use(decision);
    return TRUE;
}

// The engine's rules that keep its own network stack from the transport's origins (any address
// a page names there directly), and the pages that follow them. Main thread.
struct TransportRules {
    // The transport's version the pages' rules follow.
    std::uint64_t applied = 0;
    bool compiling = false;
    std::vector<std::function<void()>> waiting;
    WebKitUserContentFilter* filter = nullptr;
    std::vector<State*> pages;
};

TransportRules& transportRules()
{
    static auto* the = new TransportRules();
    return *the;
}

void applyRules(State& state)
{
    webkit_user_content_manager_remove_all_filters(state.content);
    if (const auto* filter = transportRules().filter)
        webkit_user_content_manager_add_filter(state.content, const_cast<WebKitUserContentFilter*>(filter));
}

// A rule's pattern for an origin ("https://host:port") under a scheme: any address there, with
// or without user information, the default port written or not.
std::string originPattern(std::string_view scheme, const std::string& origin)
{
    const auto hostStart = origin.find("://") + 3;
    const auto colon = origin.rfind(':');
    std::string host = origin.substr(hostStart, colon - hostStart);
    const std::string port = origin.substr(colon + 1);
    if (host.find(':') != std::string::npos)
        host = "[" + host + "]";
    std::string pattern = "^" + std::string(scheme) + "://([^/]*@)?";
    for (const char c : host) {
        if (c == '.' || c == '[' || c == ']')
            pattern += "\\\\";
        pattern += c;
    }
    pattern += port == "443" ? "(:443)?" : ":" + port;
    return pattern + "[/?#]";
}

void rulesSaved(GObject* object, GAsyncResult* result, gpointer data);

// Brings the pages' rules up to the transport's current origins, then runs `then` (at once when
// they are).
void followTransport(std::function<void()> then)
{
    auto& rules = transportRules();
    std::uint64_t version = 0;
    std::vector<std::string> origins;
    {
        auto& settings = transportSettings();
        std::lock_guard lock(settings.mutex);
        version = settings.version;
        origins = settings.origins;
    }
    if (rules.applied == version && !rules.compiling) {
        then();
        return;
    }
    rules.waiting.push_back(std::move(then));
    if (rules.compiling)
        return;
    if (origins.empty()) {
        if (rules.filter)
            webkit_user_content_filter_unref(rules.filter);
        rules.filter = nullptr;
        rules.applied = version;
        for (auto* page : rules.pages)
            applyRules(*page);
        for (auto& waiting : std::exchange(rules.waiting, {}))
            waiting();
        return;
    }
    std::string json = "[";
    for (const auto& origin : origins)
        for (const auto scheme : {std::string_view("https"), std::string_view("wss")})
            json += (json.size() > 1 ? "," : "") + std::string(R"({"trigger":{"url-filter":")")
                + originPattern(scheme, origin) + R"("},"action":{"type":"block"}})";
    json += "]";
    rules.compiling = true;
    const auto folder = foundation::AppFolders::tmp() / "WebRules";
    WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(folder.c_str());
    GBytes* source = g_bytes_new(json.data(), json.size());
    webkit_user_content_filter_store_save(store, "transport", source, nullptr, rulesSaved, new std::uint64_t(version));
    g_bytes_unref(source);
    g_object_unref(store);
}

void rulesSaved(GObject* object, GAsyncResult* result, gpointer data)
{
    const std::unique_ptr<std::uint64_t> version(static_cast<std::uint64_t*>(data));
    GError* error = nullptr;
    WebKitUserContentFilter* filter
        = webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(object), result, &error);
    if (error) {
        g_warning("the web views' transport rules were not made: %s", error->message);
        g_error_free(error);
    }
    auto& rules = transportRules();
    rules.compiling = false;
    if (rules.filter)
        webkit_user_content_filter_unref(rules.filter);
    rules.filter = filter;
    rules.applied = *version;
    for (auto* page : rules.pages)
        applyRules(*page);
    // The transport may have changed while the rules were made: the waiting loads wait for it.
    for (auto& waiting : std::exchange(rules.waiting, {}))
        followTransport(std::move(waiting));
}

// One load of the engine on the transport, from its request to its answer.
struct TransportLoad {
    WebKitURISchemeRequest* request = nullptr;
    std::weak_ptr<State> state;
    // The page's own load (not one of its resources).
    bool navigation = false;
    WebTransportRequest outgoing;
    int redirects = 0;

    explicit TransportLoad(WebKitURISchemeRequest* source)
        : request(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(source)))
    {
    }
    ~TransportLoad() { g_object_unref(request); }
    TransportLoad(const TransportLoad&) = delete;
    TransportLoad& operator=(const TransportLoad&) = delete;
};

using TransportLoadPtr = std::shared_ptr<TransportLoad>;

void failTransportLoad(const TransportLoadPtr& load, int code, const std::string& message)
{
    GError* error = g_error_new_literal(transportErrorDomain(), code, message.c_str());
    webkit_uri_scheme_request_finish_error(load->request, error);
    g_error_free(error);
}

void sendOnTransport(const TransportLoadPtr& load);

struct CookieAdding {
    int pending = 0;
    std::function<void()> then;
};

void transportCookieAdded(GObject* object, GAsyncResult* result, gpointer data)
{
    GError* error = nullptr;
    webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(object), result, &error);
    if (error)
        g_error_free(error);
    auto* adding = static_cast<CookieAdding*>(data);
    if (--adding->pending > 0)
        return;
    std::unique_ptr<CookieAdding> done(adding);
    done->then();
}

// Puts the cookies an answer from the address sets into the engine's store, then runs `then`.
void keepAnswerCookies(const std::string& address, const WebTransportAnswer& answer, std::function<void()> then)
{
    GUri* origin = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, nullptr);
    std::vector<SoupCookie*> cookies;
    for (const auto& [name, value] : answer.headerFields)
        if (origin && URLRequest::sameHeaderName(name, "Set-Cookie"))
            if (SoupCookie* cookie = soup_cookie_parse(value.c_str(), origin))
                cookies.push_back(cookie);
    if (origin)
        g_uri_unref(origin);
    if (cookies.empty()) {
        then();
        return;
    }
    auto* adding = new CookieAdding{static_cast<int>(cookies.size()), std::move(then)};
    WebKitCookieManager* manager = webkit_web_context_get_cookie_manager(engine().context);
    for (SoupCookie* cookie : cookies) {
        webkit_cookie_manager_add_cookie(manager, cookie, nullptr, transportCookieAdded, adding);
        soup_cookie_free(cookie);
    }
}

bool isRedirectStatus(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

std::optional<std::string> fieldValue(const std::vector<URLRequest::Field>& fields, std::string_view name)
{
    for (const auto& [fieldName, value] : fields)
        if (URLRequest::sameHeaderName(fieldName, name))
            return value;
    return std::nullopt;
}

void respondToEngine(const TransportLoadPtr& load, WebTransportAnswer answer)
{
    GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(answer.body.size()));
    g_object_unref(stream);
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), nullptr);
    if (const auto type = fieldValue(answer.headerFields, "Content-Type"))
        webkit_uri_scheme_response_set_content_type(response, type->c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // The body is whole and decoded; the cookies are in the store already.
    for (const auto& [name, value] : answer.headerFields)
        if (!URLRequest::sameHeaderName(name, "Set-Cookie") && !URLRequest::sameHeaderName(name, "Content-Length")
            && !URLRequest::sameHeaderName(name, "Content-Encoding")
            && !URLRequest::sameHeaderName(name, "Transfer-Encoding"))
            soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(load->request, response);
    g_object_unref(response);
}

// A redirect: followed on the transport while it stays on its origins; a page's own load that
// leaves them goes on as a new navigation of the page, a resource's fails.
void followTransportRedirect(const TransportLoadPtr& load, int status, const std::string& location)
{
    std::string target;
    if (GUri* base = g_uri_parse(load->outgoing.url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        if (GUri* resolved = g_uri_parse_relative(base, location.c_str(), G_URI_FLAGS_NONE, nullptr)) {
            target = ownedText(g_uri_to_string(resolved));
            g_uri_unref(resolved);
        }
        g_uri_unref(base);
    }
    if (target.empty()) {
        failTransportLoad(load, -1000, "the redirect's address is not valid");
        return;
    }
    if (hasScheme(target, kHttpsScheme) && onTransport(target)) {
        if (++load->redirects > static_cast<int>(foundation::limits::kMaxRedirects)) {
            failTransportLoad(load, -1007, "too many redirects");
            return;
        }
        auto& outgoing = load->outgoing;
        if ((status == 303 && outgoing.method != "HEAD") || ((status == 301 || status == 302) && outgoing.method == "POST")) {
            outgoing.method = "GET";
            outgoing.body.clear();
            std::erase_if(outgoing.headerFields, [](const URLRequest::Field& field) {
                return URLRequest::sameHeaderName(field.first, "Content-Type");
            });
        }
        outgoing.url = target;
        sendOnTransport(load);
        return;
    }
    const auto state = load->state.lock();
    if (!load->navigation || !state || !state->view) {
        failTransportLoad(load, -1004, "the redirect leaves the transport's origins");
        return;
    }
    // The engine hears this load end as interrupted, and the page goes on at the new address.
    state->ignoredNavigation = true;
    failTransportLoad(load, -999, "the load goes on elsewhere");
    foundation::RunLoop::main().post([weak = load->state, target] {
        if (const auto current = weak.lock(); current && current->view)
            loadRequestIn(current, URLRequest(target));
    });
}

void transportAnswered(const TransportLoadPtr& load, WebTransportAnswer answer)
{
    if (answer.error || answer.status <= 0) {
        const auto error = answer.error.value_or(WebError{-1011, kURLErrorDomain, "no answer", load->outgoing.url});
        failTransportLoad(load, error.code, error.message);
        return;
    }
    const std::string address = load->outgoing.url;
    auto shared = std::make_shared<WebTransportAnswer>(std::move(answer));
    keepAnswerCookies(address, *shared, [load, shared] {
        const auto location = fieldValue(shared->headerFields, "Location");
        if (isRedirectStatus(shared->status) && location) {
            followTransportRedirect(load, shared->status, *location);
            return;
        }
        respondToEngine(load, std::move(*shared));
    });
}

struct CookieReading {
    TransportLoadPtr load;
};

void transportCookiesRead(GObject* object, GAsyncResult* result, gpointer data)
{
    const std::unique_ptr<CookieReading> reading(static_cast<CookieReading*>(data));
    GError* error = nullptr;
    GList* cookies = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(object), result, &error);
    if (error)
        g_error_free(error);
    std::string field;
    for (GList* item = cookies; item; item = item->next) {
        auto* cookie = static_cast<SoupCookie*>(item->data);
        field += (field.empty() ? "" : "; ") + text(soup_cookie_get_name(cookie)) + "=" + text(soup_cookie_get_value(cookie));
    }
    g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
    const auto& load = reading->load;
    const auto transport = currentTransport();
    if (!transport || !transport->send || !onTransport(load->outgoing.url)) {
        failTransportLoad(load, -1004, "no transport carries this address");
        return;
    }
    WebTransportRequest outgoing = load->outgoing;
    std::erase_if(outgoing.headerFields, [](const URLRequest::Field& f) { return URLRequest::sameHeaderName(f.first, "Cookie"); });
    if (!field.empty())
        outgoing.headerFields.emplace_back("Cookie", field);
    transport->send(std::move(outgoing), [load](WebTransportAnswer answer) { transportAnswered(load, std::move(answer)); });
}

// Sends the load's request with the cookies for its address, as the jar has them now.
void sendOnTransport(const TransportLoadPtr& load)
{
    fillStoreFromJar([load] {
        webkit_cookie_manager_get_cookies(webkit_web_context_get_cookie_manager(engine().context),
            load->outgoing.url.c_str(), nullptr, transportCookiesRead, new CookieReading{load});
    });
}

constexpr const char* kStateKey = "lumo-page-state";

// The engine's loads of a transport address: the request as the engine made it (its cookies
// taken from the store as it is when it goes out) goes to the transport.
void transportRequested(WebKitURISchemeRequest* request, gpointer)
{
    auto load = std::make_shared<TransportLoad>(request);
    const std::string engineUrl = text(webkit_uri_scheme_request_get_uri(request));
    auto& outgoing = load->outgoing;
    outgoing.url = appAddress(engineUrl);
    outgoing.method = text(webkit_uri_scheme_request_get_http_method(request));
    if (outgoing.method.empty())
        outgoing.method = "GET";
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        SoupMessageHeadersIter iter;
        soup_message_headers_iter_init(&iter, headers);
        const char* name = nullptr;
        const char* value = nullptr;
        while (soup_message_headers_iter_next(&iter, &name, &value))
            if (!URLRequest::sameHeaderName(name, "Cookie") && !URLRequest::sameHeaderName(name, "Host")
                && !URLRequest::sameHeaderName(name, "Content-Length"))
                outgoing.headerFields.emplace_back(name, value);
    }
    if (GInputStream* body = webkit_uri_scheme_request_get_http_body(request)) {
        char buffer[16384];
        gssize read = 0;
        while ((read = g_input_stream_read(body, buffer, sizeof buffer, nullptr, nullptr)) > 0)
            outgoing.body.append(buffer, static_cast<std::size_t>(read));
        g_object_unref(body);
    }
    if (WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request))
        if (auto* state = static_cast<State*>(g_object_get_data(G_OBJECT(view), kStateKey))) {
            load->state = state->self;
            load->navigation = state->navigationUrl == engineUrl;
            if (load->navigation)
                for (const auto& [name, value] : state->navigationFields)
                    if (!fieldValue(outgoing.headerFields, name))
                        outgoing.headerFields.emplace_back(name, value);
        }
    sendOnTransport(load);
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
    if (!state || state->loads != read->load)
        return;
    state->loading.reset();
    if (cancelled || state->failed)
        return;
    state->title = title;
    state->client->pageDidFinish();
}

void titleChanged(WebKitWebView* view, GParamSpec*, gpointer data)
{
    auto* state = static_cast<State*>(data);
    state->title = text(webkit_web_view_get_title(view));
}

void beginLoading(State& state)
{
    if (!state.loading)
        state.loading = foundation::Activity::begin(foundation::Activity::Kind::Outside, "web page load");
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
        beginLoading(*state);
        state->client->pageDidStart();
        break;
    case WEBKIT_LOAD_FINISHED: {
        if (state->failed) {
            state->loading.reset();
            break;
        }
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
    state->loading.reset();
    const WebError failure = errorFrom(error, appAddress(text(uri)));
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
    state->loading.reset();
    state->client->pageDidFail(WebError{-1202, kURLErrorDomain, "the server's certificate is not trusted", appAddress(text(uri))});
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
    // The transport's origins in the engine: secure, and open to the same cross-origin rules as
    // https.
    const std::string scheme(kTransportScheme);
    webkit_web_context_register_uri_scheme(e.context, scheme.c_str(), transportRequested, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(e.context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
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

void WebPage::setTransport(std::optional<WebTransport> transport)
{
    auto& settings = transportSettings();
    std::lock_guard lock(settings.mutex);
    settings.origins.clear();
    if (transport)
        for (const auto& origin : transport->origins)
            if (const auto named = httpsOrigin(origin); named && hasScheme(origin, kHttpsScheme))
                settings.origins.push_back(*named);
    settings.transport = std::move(transport);
    ++settings.version;
}

bool WebPage::carries(const std::string& url) { return hasScheme(url, kHttpsScheme) && onTransport(url); }

void WebPage::trustCertificate(const std::string& host, const std::string& certificatePem)
{
    if (!startEngine())
        return;
    GError* error = nullptr;
    GTlsCertificate* certificate = g_tls_certificate_new_from_pem(certificatePem.c_str(), -1, &error);
    if (!certificate) {
        g_error_free(error);
        return;
    }
    webkit_web_context_allow_tls_certificate_for_host(engine().context, certificate, host.c_str());
    g_object_unref(certificate);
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
    g_object_set_data(G_OBJECT(state_->view), kStateKey, raw);
    transportRules().pages.push_back(raw);
    applyRules(*state_);
    pageCreated();
}

WebPage::~WebPage()
{
    if (!state_->view)
        return;
    g_cancellable_cancel(state_->cancellable);
    g_signal_handlers_disconnect_by_data(state_->view, state_.get());
    g_object_set_data(G_OBJECT(state_->view), kStateKey, nullptr);
    std::erase(transportRules().pages, state_.get());
    for (const auto& [name, handler] : state_->messageHandlers) {
        g_signal_handler_disconnect(state_->content, handler);
        webkit_user_content_manager_unregister_script_message_handler(state_->content, name.c_str());
    }
    webkit_web_view_stop_loading(state_->view);
    state_->loading.reset();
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
    beginLoading(*state_);
    loadRequestIn(state_, request);
}

void WebPage::loadHtml(const std::string& html, const std::string& baseUrl)
{
    if (!state_->view)
        return;
    matchScreenScale(*state_);
    beginLoading(*state_);
    // The text's resources and links under its base address go out with the jar's cookies, and
    // on the transport when it carries that address.
    followTransport([weak = std::weak_ptr<State>(state_), html, baseUrl] {
        fillStoreFromJar([weak, html, base = engineAddress(baseUrl)] {
            if (const auto state = weak.lock(); state && state->view)
                webkit_web_view_load_html(state->view, html.c_str(), base.empty() ? nullptr : base.c_str());
        });
    });
}

void WebPage::stop()
{
    if (state_->view)
        webkit_web_view_stop_loading(state_->view);
    state_->loading.reset();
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

std::string WebPage::url() const { return state_->view ? appAddress(text(webkit_web_view_get_uri(state_->view))) : ""; }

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
