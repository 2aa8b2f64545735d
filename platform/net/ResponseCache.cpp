#include "platform/net/ResponseCache.h"

#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/process/AppFolders.h"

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
    // The file: the address, a line break, the content type, a line break, the body. Written
    // aside and renamed, so a reader never sees half a file; a cache needs no sync.
    foundation::FileWriter::Options options;
    options.sync = false;
    return foundation::FileWriter::write(fileFor(url), url + '\n' + entry.contentType + '\n' + entry.body, options)
        .written();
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
