#include "platform/net/ResponseCache.h"

#include "platform/foundation/AppFolders.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace net {

namespace {

constexpr const char* kFolderName = "ResponseCache";

// FNV-1a: a stable file name for an address (the address inside the file settles collisions).
std::string hashName(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

// The file: the address, a line break, the content type, a line break, the body.
bool writeWhole(const fs::path& path, const std::string& bytes)
{
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            return false;
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error)
        fs::remove(temporary, error);
    return !error;
}

} // namespace

ResponseCache ResponseCache::shared() { return ResponseCache(foundation::AppFolders::caches() / kFolderName); }

fs::path ResponseCache::fileFor(const std::string& url) const { return folder_ / hashName(url); }

std::optional<ResponseCache::Entry> ResponseCache::find(const std::string& url) const
{
    std::ifstream in(fileFor(url), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string storedUrl;
    Entry entry;
    if (!std::getline(in, storedUrl) || storedUrl != url || !std::getline(in, entry.contentType))
        return std::nullopt;
    std::ostringstream body;
    body << in.rdbuf();
    entry.body = std::move(body).str();
    return entry;
}

bool ResponseCache::store(const std::string& url, const Entry& entry) const
{
    // An address or type with a line break could not be read back.
    if (url.find('\n') != std::string::npos || entry.contentType.find('\n') != std::string::npos)
        return false;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error)
        return false;
    return writeWhole(fileFor(url), url + '\n' + entry.contentType + '\n' + entry.body);
}

void ResponseCache::remove(const std::string& url) const
{
    std::error_code error;
    fs::remove(fileFor(url), error);
}

void ResponseCache::clear() const
{
    std::error_code error;
    fs::remove_all(folder_, error);
}

} // namespace net
