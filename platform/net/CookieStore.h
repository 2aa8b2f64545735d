#pragma once

// The process's HTTP cookie store, shared by everything that loads pages: cookies by name,
// value, domain, path and the Secure and HttpOnly marks, kept in memory for the run (no expiry).
//
// What it guarantees:
// - A cookie is one name on one domain and path: storing the same name, domain and path again
//   replaces the value and the marks, in place.
// - A domain is a host without its port, in lower case. A domain written with a leading "."
//   also covers its subdomains; without it the cookie belongs to that host alone.
// - The cookies of an address are those whose domain covers its host, whose path is the
//   address's path or a directory above it ("/a" covers "/a" and "/a/b", not "/ab"), and, for
//   Secure ones, only over https; longer paths come first, then older cookies.
// - Any thread; `version` changes with every change of what the store holds.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace net {

struct Cookie {
    std::string name;
    std::string value;
    // Host without port ("example.com"), or ".example.com" for the domain and its subdomains.
    std::string domain;
    // "/" when empty.
    std::string path = "/";
    bool secure = false;
    bool httpOnly = false;

    bool operator==(const Cookie&) const = default;
};

class CookieStore {
public:
    // The store of the process.
    static CookieStore& shared();

    CookieStore() = default;
    CookieStore(const CookieStore&) = delete;
    CookieStore& operator=(const CookieStore&) = delete;

    // Keeps the cookie, its domain and path made plain (port and case dropped, "/" for an empty
    // path). False, keeping nothing, for a cookie without a name or a domain.
    bool setCookie(Cookie cookie);
    // The cookies to send to the address (none for a text that is no address).
    std::vector<Cookie> cookiesForUrl(std::string_view url) const;
    // Every cookie, oldest first.
    std::vector<Cookie> cookies() const;
    // Removes the cookie of that name, domain and path; false when there is none.
    bool removeCookie(std::string_view name, std::string_view domain, std::string_view path = "/");
    void removeAllCookies();
    std::uint64_t version() const;

    // The value of a "Cookie" field: "name=value" pairs joined by "; ".
    static std::string headerValue(const std::vector<Cookie>& cookies);
    // A host text ("Example.com:8080", ".example.com", "[::1]:80") as a domain.
    static std::string normalizedDomain(std::string_view host);

private:
    mutable std::mutex mutex_;
    std::vector<Cookie> cookies_;
    std::uint64_t version_ = 0;
};

} // namespace net
