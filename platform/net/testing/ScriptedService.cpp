/*
 * Runs a table-driven HTTP server whose requests all pass through answer(), called by the server
 * for each one. A request is logged and its handler picked under one mutex; the handler then runs
 * unlocked, and its Reply is held for any delay before becoming the server's response. The same
 * mutex guards the routes, the log, the observer and the stopping flag. Two condition variables
 * hang on it: one wakes callers waiting for requests to arrive, the other cuts delayed replies
 * short when the service stops.
 */
#include "platform/net/testing/ScriptedService.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/RunLoop.h"

#include "platform/net/Url.h"

#include <algorithm>
#include <chrono>

namespace net::testing {
namespace {

// Routes and log queries both pass through here, so "a" and "/a" name the same path, and an empty
// path becomes "/".
std::string withSlash(std::string path) { return path.starts_with('/') ? path : "/" + path; }

// The delay is not carried over: answer() has already waited it out by the time it converts a
// delayed reply.
ServerResponse toServerResponse(Reply reply)
{
    ServerResponse response;
    response.status = reply.status;
    response.headers = std::move(reply.headers);
    response.body = std::move(reply.body);
    response.acceptsRanges = reply.acceptsRanges;
    response.breakAfter = reply.breakAfter;
    response.pieceSize = reply.pieceSize;
    response.piecePause = reply.piecePause;
    response.chunked = reply.chunked;
    return response;
}

} // namespace

std::string RecordedRequest::param(std::string_view name) const
{
    std::size_t start = 0;
    // For "a=1&b=2" the pairs are cut at 0 to 3 and 4 to 7; start then becomes 8, past the size of
    // 7, and the loop ends.
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string_view pair(query.data() + start, end - start);
        const auto equals = pair.find('=');
        // Splitting comes before decoding, so an encoded "&" or "=" stays inside its name or
        // value. Only the first "=" splits: "a=b=c" gives "b=c" for a. The first matching name
        // wins, and a name without "=" yields an empty string, just like an absent one.
        if (percentDecode(pair.substr(0, equals)) == name)
            return equals == std::string_view::npos ? std::string() : percentDecode(pair.substr(equals + 1));
        start = end + 1;
    }
    return {};
}

foundation::Json RecordedRequest::json() const
{
    // With exceptions off, bad input gives a discarded value, which is turned into null so callers
    // need no separate check.
    auto value = foundation::Json::parse(body, nullptr, false);
    return value.is_discarded() ? foundation::Json() : value;
}

const FormPart* RecordedRequest::part(std::string_view name) const
{
    for (const auto& each : parts)
        if (each.name == name)
            return &each;
    return nullptr;
}

Reply Reply::json(const foundation::Json& value, int status)
{
    return text(value.dump(), "application/json;charset=UTF-8", status);
}

Reply Reply::text(std::string body, std::string contentType, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.set("Content-Type", std::move(contentType));
    return reply;
}

Reply Reply::bytes(std::string body, std::string contentType) { return text(std::move(body), std::move(contentType)); }

Reply Reply::withStatus(int status) { return text({}, "text/plain", status); }

Reply& Reply::header(std::string name, std::string value)
{
    headers.set(std::move(name), std::move(value));
    return *this;
}

// Holds back the whole answer, status and headers included, since answer() waits before returning
// anything to the server. Zero or less means no wait.
Reply& Reply::after(double seconds)
{
    delay = seconds;
    return *this;
}

Reply& Reply::withoutLength()
{
    chunked = true;
    return *this;
}

Reply& Reply::trickle(std::size_t bytes, double pause)
{
    pieceSize = bytes;
    piecePause = pause;
    return *this;
}

ScriptedService::ScriptedService() : ScriptedService(Options{}) {}

// The callback captures this and uses the mutex, routes and log. server_ is declared last, so
// those members are built before it and destroyed after it.
ScriptedService::ScriptedService(Options options)
    : server_([this](const ServerRequest& request) { return answer(request); }, std::move(options.identity))
{
    // The main loop the answers meet is made here at the latest, on the thread that makes the
    // service, never on a server thread.
    foundation::RunLoop::main();
    server_.setKeepAlive(options.keepAlive ? 1000 : 1, 5);
}

ScriptedService::~ScriptedService() { stop(); }

bool ScriptedService::start(const std::string& host, int port, std::string* error)
{
    {
        // A restart must clear the flag left by stop(), or wait() would return at once and delays
        // would have no effect.
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    if (!server_.start(host, port, error))
        return false;
    host_ = host;
    return true;
}

void ScriptedService::stop()
{
    {
        // The flag is set under the mutex so a reply about to wait cannot miss the wake-up. Waking
        // the delayed replies comes before stopping the server, which would otherwise sit out
        // their full delays.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_.stop();
}

std::string ScriptedService::baseUrl() const
{
    if (!isRunning())
        return {};
    return std::string(isSecure() ? "https" : "http") + "://" + host_ + ":" + std::to_string(port()) + "/";
}

std::string ScriptedService::url(std::string_view path) const
{
    if (path.starts_with('/'))
        path.remove_prefix(1);
    return baseUrl() + std::string(path);
}

void ScriptedService::on(std::string method, std::string path, Reply reply)
{
    // The lambda keeps its own reply and returns a copy per request, so moving the body out while
    // answering leaves the canned one intact.
    on(std::move(method), std::move(path), [reply](const RecordedRequest&) { return reply; });
}

void ScriptedService::on(std::string method, std::string path, Handler handler)
{
    std::lock_guard lock(mutex_);
    routes_[{std::move(method), withSlash(std::move(path))}] = std::move(handler);
}

void ScriptedService::otherwise(Handler handler)
{
    std::lock_guard lock(mutex_);
    otherwise_ = std::move(handler);
}

void ScriptedService::setLogObserver(std::function<void(const RecordedRequest&)> observer)
{
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

ServerResponse ScriptedService::answer(const ServerRequest& request)
{
    RecordedRequest recorded;
    static_cast<ServerRequest&>(recorded) = request;
    Handler handler;
    std::function<void(const RecordedRequest&)> observer;
    {
        // The handler and observer are copied out and run after the lock is released. They may
        // therefore call on() or requests() without deadlocking on this non-recursive mutex, and a
        // slow one does not hold up other requests.
        std::lock_guard lock(mutex_);
        log_.push_back(recorded);
        logged_.notify_all();
        // An exact method beats "*": with both "GET" and "*" set for "/a", a GET takes the first
        // and a POST the second.
        auto found = routes_.find({request.method, request.path});
        if (found == routes_.end())
            found = routes_.find({"*", request.path});
        if (found != routes_.end())
            handler = found->second;
        else
            handler = otherwise_;
        observer = observer_;
    }
    // Handlers and observers read what the main thread set up for them (a fixture's answers, which
    // a test changes between loads): each one meets the main loop's lock before it runs and after,
    // so it sees what that thread did before its last turn of the loop, and the loop's next turn
    // sees what it read. A request of another process (the web engine's network process) brings
    // no such order with it.
    const auto meetMainLoop = [] { (void)foundation::RunLoop::main().pendingTasks(); };
    meetMainLoop();
    if (observer)
        observer(recorded);
    if (!handler) {
        meetMainLoop();
        return toServerResponse(Reply::text("no route", "text/plain", 404));
    }
    Reply reply = handler(recorded);
    meetMainLoop();
    if (reply.delay > 0) {
        // Held back on purpose: the client's request waiting for it is not work on its way.
        const auto held = foundation::Activity::begin(foundation::Activity::Kind::Held, request.method + " " + request.path);
        wait(reply.delay);
    }
    return toServerResponse(std::move(reply));
}

void ScriptedService::wait(double seconds)
{
    // Waiting releases the mutex, so other requests are still logged and answered meanwhile. After
    // an early wake-up the reply is returned as usual.
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

std::vector<RecordedRequest> ScriptedService::requests() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<RecordedRequest> ScriptedService::requests(std::string_view path) const
{
    const std::string wanted = withSlash(std::string(path));
    std::vector<RecordedRequest> found;
    // The loop walks a temporary copy of the log, so moving entries out of it leaves log_
    // untouched.
    for (auto& request : requests())
        if (request.path == wanted)
            found.push_back(std::move(request));
    return found;
}

std::optional<RecordedRequest> ScriptedService::lastRequest(std::string_view path) const
{
    // An empty path has to be caught here, as requests("") would look for "/" instead of taking
    // the whole log.
    auto found = path.empty() ? requests() : requests(path);
    if (found.empty())
        return std::nullopt;
    return std::move(found.back());
}

bool ScriptedService::waitForRequests(std::string_view path, std::size_t count, double timeout)
{
    const std::string wanted = withSlash(std::string(path));
    std::unique_lock lock(mutex_);
    // The condition is tested before any waiting, so requests already logged count too. It reads
    // log_ directly because the lock is held; requests() would try to take it again.
    return logged_.wait_for(lock, std::chrono::duration<double>(timeout), [&] {
        return std::size_t(std::count_if(log_.begin(), log_.end(), [&](const auto& r) { return r.path == wanted; })) >= count;
    });
}

void ScriptedService::clearLog()
{
    std::lock_guard lock(mutex_);
    log_.clear();
}

} // namespace net::testing
