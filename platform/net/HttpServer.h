#pragma once

// A small HTTP or HTTPS server on cpp-httplib: every request goes to one handler function on the
// server's worker threads. The file server and the fake learning service of the tests sit on it.
//
// The wrapper answers "Range" requests itself (one range; 206 with "Content-Range", or 416) for
// answers that accept ranges, streams file bodies from disk, and can break a connection after
// a number of body bytes to stand for a transfer cut off by the network.
#include "platform/net/Headers.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace net {

// One part of a "multipart/form-data" body.
struct FormPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string data;
};

struct ServerRequest {
    std::string method;
    // Decoded, without the query.
    std::string path;
    // Raw, without the "?".
    std::string query;
    Headers headers;
    // Raw bytes; empty for a multipart body, whose parts are in `parts`, in order.
    std::string body;
    std::vector<FormPart> parts;
    std::string remoteAddress;
};

struct ServerResponse {
    int status = 200;
    // "Content-Type" among them; "Content-Length" is the server's, and so is "Content-Range" when it
    // answers a range itself.
    Headers headers;
    std::string body;
    // When set, the body is this file, streamed.
    std::optional<std::filesystem::path> file;
    bool acceptsRanges = true;
    // When set, the connection closes after so many body bytes.
    std::optional<std::size_t> breakAfter;
    // When set, the body goes out in pieces of so many bytes with `piecePause` seconds between
    // them (a slow answer).
    std::optional<std::size_t> pieceSize;
    double piecePause = 0;
    // Sends the body in chunks without "Content-Length", so the client cannot know its size
    // (ranges are not answered then).
    bool chunked = false;

    static ServerResponse text(int status, std::string body, std::string contentType = "text/plain; charset=utf-8");
};

class HttpServer {
public:
    using Handler = std::function<ServerResponse(const ServerRequest&)>;
    // The certificate and private key (PEM) of an HTTPS server.
    struct Identity {
        std::string certificatePem;
        std::string privateKeyPem;
    };

    explicit HttpServer(Handler handler, std::optional<Identity> identity = std::nullopt);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Connection reuse, before start(): at most `requests` requests per connection (1: every
    // answer closes its connection), and how long (whole seconds) a connection waits for its
    // next request. stop() waits for connections that are waiting.
    void setKeepAlive(int requests, int seconds)
    {
        keepAliveRequests_ = requests;
        keepAliveSeconds_ = seconds;
    }

    // Listens on the address and port (0: a free port) and serves on threads of its own.
    // Answers the listening port, or nullopt with the reason in `error`.
    std::optional<int> start(const std::string& address, int port, std::string* error = nullptr);
    // Waits for the requests in progress to end.
    void stop();
    // Both may be asked on any thread, a handler's too, also while another stops the server.
    bool isRunning() const { return port_ != 0; }
    int port() const { return port_; }
    bool isSecure() const { return identity_.has_value(); }

private:
    Handler handler_;
    std::optional<Identity> identity_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<int> port_ = 0;
    int keepAliveRequests_ = 100;
    int keepAliveSeconds_ = 1;
};

} // namespace net
