/*
 * Keeps cookies in one vector behind a mutex, in the order they were first stored. Storing and
 * removing pass domain and path through the same normalizers, so both compare keys in one
 * spelling. A lookup parses the address, copies the matching cookies under the lock and sorts the
 * copy after releasing it; headerValue can then join that result without touching the store. The
 * version moves in the same locked section as the change it counts.
 */
#include "platform/net/CookieStore.h"

#include "platform/net/Headers.h"
#include "platform/net/Url.h"

#include <algorithm>

namespace net {
namespace {

std::string normalizedPath(std::string_view path)
{
    if (path.empty() || path.front() != '/')
        return "/";
    return std::string(path);
}

bool domainCovers(const std::string& domain, const std::string& host)
{
    if (!domain.starts_with('.'))
        return domain == host;
    const std::string_view bare = std::string_view(domain).substr(1);
    // The leading dot stays in the suffix test, so ".example.com" covers "a.example.com" but not
    // "badexample.com".
    return host == bare || (host.size() > domain.size() && host.ends_with(domain));
}

bool pathCovers(const std::string& cookiePath, const std::string& path)
{
    if (!path.starts_with(cookiePath))
        return false;
    // The prefix must end at a segment border. Past the size test the path is longer than the
    // cookie's, so the index is in range.
    return path.size() == cookiePath.size() || cookiePath.ends_with('/') || path[cookiePath.size()] == '/';
}

} // namespace

CookieStore& CookieStore::shared()
{
    static auto* store = new CookieStore(); // lives for the process
    return *store;
}

std::string CookieStore::normalizedDomain(std::string_view host)
{
    std::string domain = Headers::lowercased(std::string(host));
    // A colon counts as a port separator only after the bracket or when it is the sole one:
    // "[::1]:80" becomes "[::1]", while a bare "::1" stays whole.
    const auto bracket = domain.rfind(']');
    if (const auto colon = domain.rfind(':');
        colon != std::string::npos && (bracket == std::string::npos ? domain.find(':') == colon : colon > bracket))
        domain.erase(colon);
    return domain;
}

bool CookieStore::setCookie(Cookie cookie)
{
    cookie.domain = normalizedDomain(cookie.domain);
    cookie.path = normalizedPath(cookie.path);
    // Checked after normalizing, because a domain such as ":80" is empty only once its port is
    // cut.
    if (cookie.name.empty() || cookie.domain.empty() || cookie.domain == ".")
        return false;
    std::lock_guard lock(mutex_);
    const auto same = std::find_if(cookies_.begin(), cookies_.end(), [&](const Cookie& kept) {
        return kept.name == cookie.name && kept.domain == cookie.domain && kept.path == cookie.path;
    });
    if (same == cookies_.end()) {
        cookies_.push_back(std::move(cookie));
    } else {
        // An identical cookie leaves the version alone, so a caller comparing versions sees no
        // change.
        if (*same == cookie)
            return true;
        *same = std::move(cookie);
    }
    ++version_;
    return true;
}

std::vector<Cookie> CookieStore::cookiesForUrl(std::string_view url) const
{
    const auto address = Url::parse(url);
    if (!address)
        return {};
    const bool secure = address->scheme() == "https";
    const std::string path = normalizedPath(address->path());
    std::vector<Cookie> found;
    {
        std::lock_guard lock(mutex_);
        for (const auto& cookie : cookies_)
            if ((!cookie.secure || secure) && domainCovers(cookie.domain, address->host())
                && pathCovers(cookie.path, path))
                found.push_back(cookie);
    }
    // Stability keeps storage order among paths of equal length.
    std::stable_sort(found.begin(), found.end(),
        [](const Cookie& a, const Cookie& b) { return a.path.size() > b.path.size(); });
    return found;
}

std::vector<Cookie> CookieStore::cookies() const
{
    std::lock_guard lock(mutex_);
    return cookies_;
}

bool CookieStore::removeCookie(std::string_view name, std::string_view domain, std::string_view path)
{
    const std::string plainDomain = normalizedDomain(domain);
    const std::string plainPath = normalizedPath(path);
    std::lock_guard lock(mutex_);
    // The domain is compared exactly: "example.com" does not remove a cookie kept for
    // ".example.com".
    const auto erased = std::erase_if(cookies_, [&](const Cookie& kept) {
        return kept.name == name && kept.domain == plainDomain && kept.path == plainPath;
    });
    if (erased == 0)
        return false;
    ++version_;
    return true;
}

void CookieStore::removeAllCookies()
{
    std::lock_guard lock(mutex_);
    if (cookies_.empty())
        return;
    cookies_.clear();
    ++version_;
}

std::uint64_t CookieStore::version() const
{
    std::lock_guard lock(mutex_);
    return version_;
}

std::string CookieStore::headerValue(const std::vector<Cookie>& cookies)
{
    std::string value;
    for (const auto& cookie : cookies) {
        if (!value.empty())
            value += "; ";
        value += cookie.name + "=" + cookie.value;
    }
    return value;
}

} // namespace net
