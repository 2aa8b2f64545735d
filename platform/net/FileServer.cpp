/*
 * Turns a request path into a file under the root, or into a refusal, and leaves the sending to
 * the HTTP server through the file named in the response. A path is first checked as text (method,
 * secret, ".." segments), then resolved on disk, and only the resolved form is compared with the
 * root and the hidden folders. That order lets links be judged by where they lead.
 */
#include "platform/net/FileServer.h"

#include "platform/foundation/text/Hex.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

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
    // Only the last extension counts, in any case: "A.PNG" is image/png, while "a.tar.gz" looks up
    // ".gz" and falls back to the general type.
    const auto found = types.find(Headers::lowercased(file.extension().string()));
    return found == types.end() ? "application/octet-stream" : found->second;
}

// True when `path` (resolved) lies inside `root` (resolved).
bool isInside(const fs::path& root, const fs::path& path)
{
    // Compares whole path components, so "/srv/www2/a" is not inside "/srv/www" although its text
    // begins that way. The root counts as inside itself.
    const auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

} // namespace

FileServer::FileServer(fs::path root)
    : root_(std::move(root)), server_([this](const ServerRequest& request) { return answer(request); })
{
}

std::string FileServer::randomSecret()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        return {};
    return foundation::hexString(bytes);
}

std::optional<int> FileServer::start(const std::string& address, int port, std::string* error)
{
    return server_.start(address, port, error);
}

ServerResponse FileServer::answer(const ServerRequest& request) const
{
    if (request.method != "GET" && request.method != "HEAD")
        return ServerResponse::text(405, "method not allowed");
    std::string_view path = request.path;
    if (!secret_.empty()) {
        // The closing slash keeps a secret "ab" from matching "/abc/x". One character less is
        // removed than matched, so "/ab/x.txt" becomes "/x.txt".
        const std::string prefix = "/" + secret_ + "/";
        if (!path.starts_with(prefix))
            return ServerResponse::text(404, "not found");
        path.remove_prefix(prefix.size() - 1);
    }
    // Normalising folds inner ".." segments: "/a/../b" becomes "b", while "/a/../../b" becomes
    // "../b" and is refused because it still starts with "..".
    const fs::path relative = fs::path(path).relative_path().lexically_normal();
    if (request.path.find('\0') != std::string::npos || relative.is_absolute() ||
        (!relative.empty() && *relative.begin() == ".."))
        return ServerResponse::text(403, "forbidden");

    std::error_code error;
    const fs::path root = fs::canonical(root_, error);
    if (error)
        return ServerResponse::text(404, "not found");
    // The weak form accepts a path whose end does not exist, so a missing file gets as far as the
    // 404 below instead of failing here.
    fs::path target = fs::weakly_canonical(root / relative, error);
    std::error_code unresolved;
    std::vector<fs::path> hidden;
    for (const auto& folder : hidden_)
        hidden.push_back(fs::weakly_canonical(folder, unresolved));
    // An empty path has no components and would count as the parent of every file, so it is
    // skipped.
    const auto isHidden = [&](const fs::path& candidate) {
        return std::any_of(hidden.begin(), hidden.end(), [&](const fs::path& folder) {
            return !folder.empty() && isInside(folder, candidate);
        });
    };
    std::error_code notThere;
    // The index file is resolved again because it may itself be a link; the checks below then
    // apply to its real place. A folder without one ends as 404.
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
