#pragma once

// A scripted HTTP (or HTTPS) service: a real server on an address and port of the caller's
// choosing that answers from a table of routes and logs every request. The tests' fake learning
// service and the demo's service stand on it; it needs no test framework.
//
// Routes match a method ("*" for any) and an exact decoded path; a path given without its
// leading "/" gets one. A later route for the same method and path replaces the earlier one.
// Answers are canned or computed, with any status, headers and body, a delay (for time-outs;
// the delay ends early when the service stops), range handling on or off, and a cut connection
// (for interrupted downloads). Unknown routes answer 404, or as otherwise() says. Requests are
// logged before they are answered, so a caller sees a request whose answer is still delayed.
//
// Routes and the log may be used from any thread. waitForRequests blocks the calling thread
// without running the main run loop.
#include "platform/foundation/values/Json.h"
#include "platform/net/HttpServer.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net::testing {

struct RecordedRequest : ServerRequest {
    // The decoded value of a query parameter ("" when absent).
    std::string param(std::string_view name) const;
    // The body as JSON (null when it is not JSON).
    foundation::Json json() const;
    // The first multipart part of that name, or nullptr.
    const FormPart* part(std::string_view name) const;
};

struct Reply {
    int status = 200;
    Headers headers;
    std::string body;
    double delay = 0;
    bool acceptsRanges = true;
    std::optional<std::size_t> breakAfter;
    std::optional<std::size_t> pieceSize;
    double piecePause = 0;
    // No "Content-Length": the body comes in chunks of unknown total size.
    bool chunked = false;

    static Reply json(const foundation::Json& value, int status = 200);
    static Reply text(std::string body, std::string contentType = "text/plain; charset=utf-8", int status = 200);
    static Reply bytes(std::string body, std::string contentType = "application/octet-stream");
    static Reply withStatus(int status);

    Reply& header(std::string name, std::string value);
    Reply& after(double seconds);
    // Sends the body in pieces of `bytes`, `pause` seconds apart (a slow answer with a length).
    Reply& trickle(std::size_t bytes, double pause);
    // Sends the body chunked, without a length.
    Reply& withoutLength();
};

class ScriptedService {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;
    struct Options {
        // The HTTPS identity; plain HTTP without one.
        std::optional<HttpServer::Identity> identity;
        // Keeps connections open for more requests (benchmarks). Off, every answer closes its
        // connection, so the service stops at once.
        bool keepAlive = false;
    };

    ScriptedService();
    explicit ScriptedService(Options options);
    ~ScriptedService();
    ScriptedService(const ScriptedService&) = delete;
    ScriptedService& operator=(const ScriptedService&) = delete;

    // Listens on the address and port (0: a free one); false with the reason in `error` (for
    // example a port another program holds). Routes and the log stay as they are.
    bool start(const std::string& host, int port, std::string* error = nullptr);
    // Ends delayed answers early and waits for the requests in progress.
    void stop();
    bool isRunning() const { return server_.isRunning(); }
    int port() const { return server_.port(); }
    const std::string& host() const { return host_; }
    bool isSecure() const { return server_.isSecure(); }
    // "http://HOST:PORT/" (or https); empty when not running.
    std::string baseUrl() const;
    // baseUrl() followed by the path (its leading "/" dropped).
    std::string url(std::string_view path) const;

    void on(std::string method, std::string path, Reply reply);
    void on(std::string method, std::string path, Handler handler);
    // Answers every request no route takes (instead of 404).
    void otherwise(Handler handler);

    std::vector<RecordedRequest> requests() const;
    // The requests to one path, in order.
    std::vector<RecordedRequest> requests(std::string_view path) const;
    std::size_t count(std::string_view path) const { return requests(path).size(); }
    // The last request (to the path, when one is given); nothing when there is none.
    std::optional<RecordedRequest> lastRequest(std::string_view path = {}) const;
    void clearLog();
    // Blocks the calling thread (without running the run loop) until `count` requests to the
    // path have been logged; false after the time-out.
    bool waitForRequests(std::string_view path, std::size_t count = 1, double timeout = 5);
    // Called on a server thread after each request is logged, before it is answered.
    void setLogObserver(std::function<void(const RecordedRequest&)> observer);

private:
    ServerResponse answer(const ServerRequest& request);
    void wait(double seconds);

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::condition_variable logged_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    Handler otherwise_;
    std::vector<RecordedRequest> log_;
    std::function<void(const RecordedRequest&)> observer_;
    std::string host_;
    HttpServer server_;
};

} // namespace net::testing
