#pragma once

// The fake learning service: a real HTTP (or HTTPS) server on 127.0.0.1, on a free port, that
// answers the routes a test gives it and logs every request for assertions.
//
// Routes match a method ("*" for any) and an exact decoded path; a path given without its
// leading "/" gets one. A later route for the same method and path replaces the earlier one.
// Answers are canned or computed, with any status, headers and body, a delay (for time-outs;
// the delay ends early when the service stops), range handling on or off, and a cut connection
// (for interrupted downloads). Unknown routes answer 404. Requests are logged before they are
// answered, so a test sees a request whose answer is still delayed.
//
// Note that RunLoop::runUntil sleeps until something is posted to the main loop; to wait for
// the service itself, use waitForRequests.
#include "platform/foundation/Json.h"
#include "platform/net/HttpServer.h"
#include "tests/support/fakeservice/TestCertificate.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest : net::ServerRequest {
    // The decoded value of a query parameter ("" when absent).
    std::string param(std::string_view name) const;
    // The body as JSON (null when it is not JSON).
    foundation::Json json() const;
    // The first multipart part of that name, or nullptr.
    const net::FormPart* part(std::string_view name) const;
};

struct Reply {
    int status = 200;
    net::Headers headers;
    std::string body;
    double delay = 0;
    bool acceptsRanges = true;
    std::optional<std::size_t> breakAfter;

    static Reply json(const foundation::Json& value, int status = 200);
    static Reply text(std::string body, std::string contentType = "text/plain; charset=utf-8", int status = 200);
    static Reply bytes(std::string body, std::string contentType = "application/octet-stream");
    static Reply withStatus(int status);

    Reply& header(std::string name, std::string value);
    Reply& after(double seconds);
};

class FakeService {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;
    struct Options {
        bool https = false;
        // The HTTPS identity; by default one made for "127.0.0.1" and "localhost".
        std::optional<TestCertificate> certificate;
        // Keeps connections open for more requests (benchmarks). Off, every answer closes its
        // connection, so the service stops at once.
        bool keepAlive = false;
    };

    FakeService();
    explicit FakeService(Options options);
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    int port() const { return server_.port(); }
    // "http://127.0.0.1:PORT/" (or https).
    std::string baseUrl() const;
    // baseUrl() followed by the path (its leading "/" dropped).
    std::string url(std::string_view path) const;
    const TestCertificate& certificate() const { return certificate_; }

    void on(std::string method, std::string path, Reply reply);
    void on(std::string method, std::string path, Handler handler);

    std::vector<RecordedRequest> requests() const;
    // The requests to one path, in order.
    std::vector<RecordedRequest> requests(std::string_view path) const;
    std::size_t count(std::string_view path) const { return requests(path).size(); }
    // The last request (to the path, when one is given); fails the test when there is none.
    RecordedRequest last(std::string_view path = {}) const;
    void clearLog();
    // Blocks the calling thread (without running the run loop) until `count` requests to the
    // path have been logged; false after the time-out.
    bool waitForRequests(std::string_view path, std::size_t count = 1, double timeout = 5);

private:
    net::ServerResponse answer(const net::ServerRequest& request);
    void wait(double seconds);

    TestCertificate certificate_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::condition_variable logged_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::vector<RecordedRequest> log_;
    net::HttpServer server_;
};

} // namespace testsupport
