#pragma once

// Serves one folder read-only over HTTP: GET and HEAD of the files under it (with ranges), a
// folder's "index.html", 404 for what is not there, 403 for any path that leaves the folder
// (".." segments, or links that point outside) or into a hidden subfolder, 405 for other methods.
// With a secret set, only paths under "/{secret}/" are served (the rest of the path names the
// file under the root); every other path is 404, so another program on the device that finds
// the port still cannot name a file.
//
// The advertised service type (such as "_http._tcp.") is kept for callers to read; this
// platform does not announce it on the local network.
#include "platform/net/HttpServer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace net {

class FileServer {
public:
    explicit FileServer(std::filesystem::path root);

    // Answers the listening port, or nullopt with the reason in `error`.
    std::optional<int> start(const std::string& address, int port, std::string* error = nullptr);
    void stop() { server_.stop(); }
    bool isRunning() const { return server_.isRunning(); }
    int port() const { return server_.port(); }
    const std::filesystem::path& root() const { return root_; }

    // Folders under the root that are never served (403), however a path reaches them.
    void hide(std::filesystem::path folder) { hidden_.push_back(std::move(folder)); }

    // A fresh random secret (32 hexadecimal digits); "" when the system's random source fails.
    static std::string randomSecret();
    // The first path segment every request must carry; "" serves from "/" (the default).
    void setSecret(std::string secret) { secret_ = std::move(secret); }
    const std::string& secret() const { return secret_; }

    void setServiceType(std::string type) { serviceType_ = std::move(type); }
    const std::string& serviceType() const { return serviceType_; }

private:
    ServerResponse answer(const ServerRequest& request) const;

    std::filesystem::path root_;
    std::vector<std::filesystem::path> hidden_;
    std::string secret_;
    std::string serviceType_;
    HttpServer server_;
};

} // namespace net
