#pragma once

// An absolute address taken apart (scheme, host, port, path, query), and the one percent-encoder
// of the client, shared by path segments, query values and form bodies.
//
// Parsing goes through libcurl's URL parser, so an address means here what it means to the
// transfer. Scheme and host compare without regard to case; the port defaults to the scheme's.
#include <optional>
#include <string>
#include <string_view>

namespace net {

class Url {
public:
    // Nothing for a text that is no address or has no host, and for a host given with escapes
    // that do not stand for a plain host name, so that an origin always reads back as itself.
    static std::optional<Url> parse(std::string_view text);

    const std::string& text() const { return text_; }
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    int port() const { return port_; }
    // As written, still percent-encoded; "/" when the address has none.
    const std::string& path() const { return path_; }
    // Without the "?"; empty when there is none.
    const std::string& query() const { return query_; }
    // "scheme://host:port", the unit of trust for headers and pins.
    std::string origin() const;
    bool sameOrigin(const Url& other) const { return origin() == other.origin(); }
    // The text after the last "." of the last path component, decoded; "" when there is none.
    std::string pathExtension() const;

private:
    std::string text_, scheme_, host_, path_, query_;
    int port_ = 0;
};

// Percent-encodes UTF-8 text, keeping only letters, digits and "-._~" (uppercase hex digits).
std::string percentEncode(std::string_view text);
// The same for the key of a form pair, which also keeps "[" and "]" (as in "a[b]" and "a[]").
std::string percentEncodeKey(std::string_view key);
// Decodes %XX sequences; a "%" not followed by two hex digits stays as it is. "+" stays "+".
std::string percentDecode(std::string_view text);

} // namespace net
