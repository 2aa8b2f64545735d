/*
 * Runs one handler function behind cpp-httplib, over plain HTTP or TLS. start() builds the library
 * server, routes requests to the handler, binds, and runs the accept loop on thread_. Worker
 * threads then turn a library request into a ServerRequest with convert(), call the handler, and
 * pass its ServerResponse to write(), which settles status, range, headers and the way the body is
 * sent. Streamed bodies go out after write() has returned, through callbacks that own what they
 * send. start() and stop() change server_ and thread_ without a lock, so the two must not overlap.
 */
#include "platform/net/HttpServer.h"

#include <httplib.h>
#include <openssl/bio.h>
#include <openssl/pem.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

namespace net {
namespace {

// A connection keeps its worker until it closes, keep-alive waits included, so this is also how
// many connections are served at once; further ones queue.
constexpr std::size_t kWorkerThreads = 32;
constexpr std::size_t kChunk = 64 * 1024;

// Why the address and port cannot be bound ("Address already in use" for a port another program
// holds), found by binding a socket of our own the way the server does.
std::string bindFailure(const std::string& address, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int status = getaddrinfo(address.c_str(), service.c_str(), &hints, &found); status != 0)
        return gai_strerror(status);
    // Stays as the answer when the first candidate binds here after all, for instance because the
    // other program has let go of the port in between.
    std::string reason = "the address cannot be bound";
    for (addrinfo* each = found; each; each = each->ai_next) {
        const int socket = ::socket(each->ai_family, each->ai_socktype, each->ai_protocol);
        if (socket < 0) {
            reason = std::strerror(errno);
            continue;
        }
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        const bool bound = ::bind(socket, each->ai_addr, each->ai_addrlen) == 0;
        if (!bound)
            reason = std::strerror(errno);
        ::close(socket);
        if (bound)
            break;
    }
    freeaddrinfo(found);
    return reason;
}

struct ByteRange {
    std::size_t first = 0;
    std::size_t length = 0;
};

// One "bytes=" range over a body of `size` bytes. nullopt: no usable range (answer the whole);
// a range with length 0: not satisfiable.
std::optional<ByteRange> parseRange(const std::string& header, std::size_t size)
{
    if (!header.starts_with("bytes=") || header.find(',') != std::string::npos)
        return std::nullopt;
    const std::string spec = header.substr(6);
    const auto dash = spec.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    const std::string from = spec.substr(0, dash), to = spec.substr(dash + 1);
    try {
        if (from.empty()) { // the last n bytes
            // "bytes=-500" of 2000 bytes gives first 1500 and length 500; of 200 bytes the count
            // is cut to 200, the whole body. "bytes=-0" gives length 0, which write() answers with
            // 416.
            const std::size_t count = std::min<std::size_t>(std::stoull(to), size);
            return ByteRange{size - count, count};
        }
        const std::size_t first = std::stoull(from);
        // Also catches an empty body, so size - 1 below cannot wrap round.
        if (first >= size)
            return ByteRange{first, 0};
        // An end past the body is cut to the last byte: "bytes=2-99" of 10 bytes ends at 9 and
        // gives length 9 - 2 + 1 = 8.
        const std::size_t last = to.empty() ? size - 1 : std::min<std::size_t>(std::stoull(to), size - 1);
        if (last < first)
            return std::nullopt;
        return ByteRange{first, last - first + 1};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The query is cut from the raw target, as the library has already taken it off the path. On the
// routes that read through a ContentReader, in.body is still empty here; the route in start()
// fills the body or the parts afterwards.
ServerRequest convert(const httplib::Request& in)
{
    ServerRequest out;
    out.method = in.method;
    out.path = in.path;
    const auto question = in.target.find('?');
    if (question != std::string::npos)
        out.query = in.target.substr(question + 1);
    for (const auto& [name, value] : in.headers)
        out.headers.add(name, value);
    out.body = in.body;
    out.remoteAddress = in.remote_addr;
    return out;
}

std::size_t bodySize(const ServerResponse& response)
{
    if (!response.file)
        return response.body.size();
    std::error_code error;
    const auto size = std::filesystem::file_size(*response.file, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

// Sends in one of three ways: chunked from memory, whole from memory, or through a provider with a
// known length. The library parses the Range header too and would cut the content a second time,
// hence the const_cast that clears its ranges.
void write(const httplib::Request& request, const ServerResponse& response, httplib::Response& out)
{
    // Ranges are answered here, not by cpp-httplib.
    const_cast<httplib::Request&>(request).ranges.clear();
    out.status = response.status;
    const std::size_t size = bodySize(response);
    std::size_t first = 0, length = size;
    const std::string rangeHeader = request.get_header_value("Range");
    const bool ranged = response.acceptsRanges && !response.chunked && response.status == 200 && !rangeHeader.empty();
    const auto range = ranged ? parseRange(rangeHeader, size) : std::nullopt;
    if (range && range->length == 0) {
        out.status = 416;
        out.set_header("Content-Range", "bytes */" + std::to_string(size));
        out.set_content("", "text/plain");
        return;
    }
    if (range) {
        first = range->first;
        length = range->length;
        out.status = 206;
        out.set_header("Content-Range",
            "bytes " + std::to_string(first) + "-" + std::to_string(first + length - 1) + "/" + std::to_string(size));
    }
    std::string contentType = "application/octet-stream";
    for (const auto& [name, value] : response.headers) {
        if (Headers::sameName(name, "Content-Type"))
            contentType = value;
        else if (!Headers::sameName(name, "Content-Length") && !(range && Headers::sameName(name, "Content-Range")))
            out.set_header(name, value);
    }
    // The break counts bytes of this answer, not positions in the full body: with a range starting
    // at 100 and breakAfter 50, bytes 100 to 149 go out.
    const std::size_t limit = response.breakAfter.value_or(length);
    if (response.chunked && !response.file) {
        const std::size_t piece = std::max<std::size_t>(1, response.pieceSize.value_or(kChunk));
        const auto pause = std::chrono::duration<double>(response.pieceSize ? response.piecePause : 0);
        // The provider runs after write() has returned and the response is gone, so it holds its
        // own copy of the body. A body of 10 bytes with pieceSize 4 goes out as 4, 4 and 2, then
        // done() writes the closing chunk. With breakAfter 6 it sends 4 and 2 and returns false,
        // so the connection ends without that chunk and the client can tell the transfer was cut.
        out.set_chunked_content_provider(contentType,
            [body = response.body.substr(0, std::min(limit, length)), complete = limit >= length, piece, pause,
                offset = std::size_t(0)](std::size_t, httplib::DataSink& sink) mutable {
                if (offset >= body.size()) {
                    if (!complete)
                        return false;
                    sink.done();
                    return true;
                }
                if (offset > 0 && pause.count() > 0)
                    std::this_thread::sleep_for(pause);
                const std::size_t count = std::min(piece, body.size() - offset);
                const bool written = sink.write(body.data() + offset, count);
                offset += count;
                return written;
            });
        return;
    }
    if (!response.file && limit >= length && !response.pieceSize) {
        out.set_content(response.body.substr(first, length), contentType);
        return;
    }
    // Shared because the library keeps the provider in a std::function, which must be copyable,
    // and a stream is not.
    auto file = response.file ? std::make_shared<std::ifstream>(*response.file, std::ios::binary) : nullptr;
    const std::size_t piece = std::max<std::size_t>(1, response.pieceSize.value_or(kChunk));
    const auto pause = std::chrono::duration<double>(response.pieceSize ? response.piecePause : 0);
    // The full length is announced even when limit is smaller: with length 1000 and breakAfter 300
    // the client is promised 1000 bytes, gets 300, and the next call returns false, which closes
    // the connection. The library's offsets start at 0 for a range too, so first is added at each
    // read.
    out.set_content_provider(length, contentType,
        [file, body = response.body, first, limit, piece, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset >= limit)
                return false;
            if (offset > 0 && pause.count() > 0)
                std::this_thread::sleep_for(pause);
            const std::size_t count = std::min({kChunk, piece, limit - offset});
            std::string chunk(count, '\0');
            if (file) {
                file->seekg(static_cast<std::streamoff>(first + offset));
                file->read(chunk.data(), static_cast<std::streamsize>(count));
                // A file that has shrunk since its size was taken gives a short read; just the
                // bytes read are sent, and an empty read ends the transfer.
                chunk.resize(static_cast<std::size_t>(file->gcount()));
                if (chunk.empty())
                    return false;
            } else {
                chunk = body.substr(first + offset, count);
            }
            return sink.write(chunk.data(), chunk.size());
        });
}

// Answers null when either PEM text does not parse, which start() turns into its error. The
// server's TLS context takes its own references to the certificate and key, so ours are freed on
// both paths; the free functions accept null.
std::unique_ptr<httplib::Server> makeSecureServer(const HttpServer::Identity& identity)
{
    BIO* certificateBio = BIO_new_mem_buf(identity.certificatePem.data(), static_cast<int>(identity.certificatePem.size()));
    BIO* keyBio = BIO_new_mem_buf(identity.privateKeyPem.data(), static_cast<int>(identity.privateKeyPem.size()));
    X509* certificate = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(certificateBio);
    BIO_free(keyBio);
    std::unique_ptr<httplib::Server> server;
    if (certificate && key)
        server = std::make_unique<httplib::SSLServer>(certificate, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return server;
}


#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
// Clang tells of the sanitizer through __has_feature, GCC through __SANITIZE_THREAD__; should both
// apply, two identical definitions are allowed.
#define LUMO_UNDER_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define LUMO_UNDER_TSAN 1
#endif

// Under ThreadSanitizer only. cpp-httplib checks every request line against a set of method names
// it makes on first use, on whichever worker reads the first request of the process; the other
// workers find it made through a check ThreadSanitizer cannot see (the library is not built with
// it), and each use would seem to race with the making. One request to a server of its own, answered
// before the first server of the process starts, makes the set: the answer's socket I/O orders the
// making before every later request's reading.
void makeTheLibrarysSetsOnce()
{
#ifdef LUMO_UNDER_TSAN
    static std::once_flag once;
    std::call_once(once, [] {
        httplib::Server server;
        const int port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0)
            return;
        std::thread listening([&server] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
            const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
            if (::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
                char answer[512];
                // Reads until the server closes, as "Connection: close" asks, so the answer has
                // fully arrived before stop().
                while (::recv(socket, answer, sizeof answer, 0) > 0) {
                }
            }
        }
        if (socket >= 0)
            ::close(socket);
        server.stop();
        listening.join();
    });
#endif
}

} // namespace

ServerResponse ServerResponse::text(int status, std::string body, std::string contentType)
{
    ServerResponse response;
    response.status = status;
    response.body = std::move(body);
    response.headers.set("Content-Type", std::move(contentType));
    return response;
}

// The handler is called from several workers at once, so whatever state it shares needs its own
// locking.
HttpServer::HttpServer(Handler handler, std::optional<Identity> identity)
    : handler_(std::move(handler)), identity_(std::move(identity))
{
}

HttpServer::~HttpServer() { stop(); }

// Options and routes are set before the accept loop starts, since the workers read them without a
// lock. The port is bound on the calling thread, so a failure to bind can be answered directly.
std::optional<int> HttpServer::start(const std::string& address, int port, std::string* error)
{
    auto fail = [&](std::string reason) -> std::optional<int> {
        if (error)
            *error = std::move(reason);
        server_.reset();
        return std::nullopt;
    };
    if (server_)
        return fail("the server is running");
    server_ = identity_ ? makeSecureServer(*identity_) : std::make_unique<httplib::Server>();
    if (!server_ || !server_->is_valid())
        return fail("the server's certificate or key is not valid");

    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    server_->set_keep_alive_max_count(static_cast<std::size_t>(keepAliveRequests_));
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_timeout(keepAliveSeconds_);
    // Reuse of a port in TIME_WAIT, but never two servers on one port (no SO_REUSEPORT).
    server_->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    auto plain = [this](const httplib::Request& request, httplib::Response& response) {
        write(request, handler_(convert(request)), response);
    };
    // The body must be read out before the handler is called. For multipart, the first callback
    // opens a part and the second appends to the newest one, so data arriving in several pieces is
    // joined in order.
    auto reading = [this](const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& reader) {
        ServerRequest converted = convert(request);
        if (request.is_multipart_form_data()) {
            reader(
                [&](const httplib::MultipartFormData& part) {
                    converted.parts.push_back({part.name, part.filename, part.content_type, {}});
                    return true;
                },
                [&](const char* data, std::size_t size) {
                    converted.parts.back().data.append(data, size);
                    return true;
                });
        } else {
            reader([&](const char* data, std::size_t size) {
                converted.body.append(data, size);
                return true;
            });
        }
        write(request, handler_(converted), response);
    };
    // The pattern takes every path, so telling paths apart and answering 404 is the handler's
    // work. The library sends HEAD through the Get route too, and the handler sees it in the
    // method.
    server_->Get(".*", plain);
    server_->Options(".*", plain);
    server_->Post(".*", reading);
    server_->Put(".*", reading);
    server_->Patch(".*", reading);
    server_->Delete(".*", reading);

    makeTheLibrarysSetsOnce();
    const int bound = port == 0 ? server_->bind_to_any_port(address) : (server_->bind_to_port(address, port) ? port : -1);
    if (bound <= 0)
        return fail("cannot listen on " + address + ":" + std::to_string(port) + ": " + bindFailure(address, port));
    port_ = bound;
    // The thread gets the raw pointer instead of reading server_; stop() joins before it resets
    // server_, so the pointer outlives the loop.
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // stop() only reaches a server whose accept loop has begun.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    return port_;
}

// Must not be called from a handler: join() waits for the workers, the caller's own among them.
// port_ is cleared last, so isRunning() stays true while the last requests end. A second call, or
// one without a start(), does nothing.
void HttpServer::stop()
{
    if (!server_)
        return;
    server_->stop();
    if (thread_.joinable())
        thread_.join();
    server_.reset();
    port_ = 0;
}

} // namespace net
