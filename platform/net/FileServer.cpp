#include "platform/net/FileServer.h"

#include <algorithm>
#include <map>

namespace net {
namespace fs = std::filesystem;

namespace {

std::string contentTypeFor(const fs::path& file)
{
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"}, {".htm", "text/html; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"}, {".css", "text/css"}, {".js", "text/javascript"},
        {".json", "application/json"}, {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
        {".gif", "image/gif"}, {".svg", "image/svg+xml"}, {".mp3", "audio/mpeg"}, {".m4a", "audio/mp4"},
        {".mp4", "video/mp4"}, {".pdf", "application/pdf"}, {".zip", "application/zip"}};
    const auto found = types.find(Headers::lowercased(file.extension().string()));
    return found == types.end() ? "application/octet-stream" : found->second;
}

// True when `path` (resolved) lies inside `root` (resolved).
bool isInside(const fs::path& root, const fs::path& path)
{
    const auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

} // namespace

FileServer::FileServer(fs::path root)
    : root_(std::move(root)), server_([this](const ServerRequest& request) { return answer(request); })
{
}

std::optional<int> FileServer::start(const std::string& address, int port, std::string* error)
{
    return server_.start(address, port, error);
}

ServerResponse FileServer::answer(const ServerRequest& request) const
{
    if (request.method != "GET" && request.method != "HEAD")
        return ServerResponse::text(405, "method not allowed");
    const fs::path relative = fs::path(request.path).relative_path().lexically_normal();
    if (request.path.find('\0') != std::string::npos || relative.is_absolute() ||
        (!relative.empty() && *relative.begin() == ".."))
        return ServerResponse::text(403, "forbidden");

    std::error_code error;
    const fs::path root = fs::canonical(root_, error);
    if (error)
        return ServerResponse::text(404, "not found");
    fs::path target = fs::weakly_canonical(root / relative, error);
    std::error_code unresolved;
    const fs::path hidden = hidden_.empty() ? fs::path() : fs::weakly_canonical(hidden_, unresolved);
    const auto isHidden = [&](const fs::path& path) { return !hidden.empty() && isInside(hidden, path); };
    std::error_code notThere;
    if (!error && fs::is_directory(target, notThere) && !isHidden(target))
        target = fs::weakly_canonical(target / "index.html", error);
    if (error || !isInside(root, target) || isHidden(target))
        return ServerResponse::text(403, "forbidden");
    if (!fs::is_regular_file(target, notThere))
        return ServerResponse::text(404, "not found");

    ServerResponse response;
    response.file = target;
    response.headers.set("Content-Type", contentTypeFor(target));
    return response;
}

} // namespace net
