#pragma once

// A request as the client sends it, and the answer it hands back.
//
// The time-out is an idle limit, as on the phone: the transfer fails with -1001 when nothing
// moves (no connection progress, no byte up or down) for that many seconds; a slow but steady
// transfer may take longer.
#include "platform/net/Error.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/Headers.h"

#include "platform/foundation/Limits.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace net {

struct JsonReading;

struct Request {
    // The platform's default; the service's requests use 40.
    static constexpr double kDefaultTimeout = 60;

    std::string method = "GET";
    std::string url;
    Headers headers;
    std::string body;
    // Seconds without progress before the transfer fails with -1001; 0 or less: no limit.
    double timeout = kDefaultTimeout;
    bool followRedirects = true;
    // Off, the client's header hook adds nothing: for requests whose fields were chosen by
    // someone else (a web page's loads).
    bool takesHeaderHook = true;
    // The most bytes of body kept in memory (after any content coding is undone); past it the
    // transfer fails as an unreadable answer. Downloads to a file are bounded by their length.
    std::size_t maxBodyBytes = foundation::limits::kMaxAnswerBytes;
    // Decodes the body as JSON on a worker thread before the answer is handed back, so the main
    // thread never parses it (takeJson in ResponseReader.h reads the result).
    bool decodesJson = false;

    static Request get(std::string url);
    static Request post(std::string url, const Body& body);
    // Sets the bytes and the "Content-Type" header.
    void setBody(const Body& body);
    // "Range: bytes=first-last", or "bytes=first-" without a last byte.
    void setRange(std::uint64_t first, std::optional<std::uint64_t> last = std::nullopt);
};

struct Response {
    // 0 when no answer arrived.
    int status = 0;
    Headers headers;
    std::string body;
    // The address that answered, after redirects.
    std::string url;
    // A transport failure, or the status when it lies outside 200-299.
    Error error;
    // The body decoded as JSON off the main thread, when the request asked for it.
    std::shared_ptr<std::optional<JsonReading>> decoded;

    bool ok() const { return !error; }
    // The "Content-Type" without its parameters, in lower case ("" when absent).
    std::string mimeType() const;
};

} // namespace net
