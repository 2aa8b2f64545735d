#pragma once

// The HTTP client of the process: one network thread runs every transfer (libcurl, one multi
// handle, connections kept and reused) and hands each outcome back on the main run loop.
//
// What it guarantees:
// - send() returns at once; the completion runs exactly once on the main thread (see Transfer).
// - The standard headers and the header hook are applied when the request is created, on the
//   creating thread; a hook's headers go only to the origins it names (and not on a request
//   that declines them), and are dropped when a redirect leaves that origin.
// - Errors carry the platform's codes (Error.h); an answer outside 200-299 carries its status.
// - TLS uses the system's trust store, except for pinned hosts: there the server's chain must
//   lead to the pinned certificate (the only trust anchor; it may be the server's own
//   certificate, an intermediate or the root) and the host name must match the certificate.
//   A refusal ends with -1012.
// - While Reachability reports a set "not reachable" status, requests fail at once with -1009;
//   setting that status ends the requests in flight with -1009.
#include "platform/net/Forward.h"
#include "platform/net/Request.h"
#include "platform/net/Transfer.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace net {

// Adds headers to the requests for the origins it names, at the moment a request is created.
struct HeaderHook {
    // Addresses whose scheme, host and port (not path) name an origin.
    std::vector<std::string> origins;
    // Called on the creating thread for each such request.
    std::function<Headers()> headers;
};

class Client {
public:
    static Client& shared();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Any thread. The completion runs on the main run loop.
    std::shared_ptr<Transfer> send(Request request, Transfer::Completion completion);
    // Any thread, including the main one: blocks until the answer is in (small reads such as
    // image headers). Does not go through the run loop, so it cannot deadlock on it.
    Response sendAndWait(Request request);

    void setHeaderHook(HeaderHook hook);
    void removeHeaderHook();
    // Headers every request carries unless it sets them itself ("User-Agent", "Accept-Language").
    void setStandardHeaders(Headers headers);

    // Pins the certificate file (DER or PEM) for HTTPS requests to `host`; false when the file is
    // not a certificate.
    bool pin(const std::string& host, const std::filesystem::path& certificateFile);
    void unpin(const std::string& host);
    void unpinAll();

private:
    // The library's own requests (Transfer, Download) prepare, run and cancel jobs through it.
    friend struct detail::ClientAccess;

    Client();
    std::optional<std::string> pinFor(const std::string& host) const;

    mutable std::mutex mutex_;
    struct InstalledHook {
        HeaderHook hook;
        // The hook's origins as Url::origin() writes them, read once when the hook is set.
        std::vector<std::string> origins;
    };
    // Shared with the requests being prepared, which read it outside the lock.
    std::shared_ptr<const InstalledHook> hook_;
    Headers standardHeaders_;
    std::map<std::string, std::string> pins_;
    std::unique_ptr<detail::NetworkThread> thread_;
};

} // namespace net
