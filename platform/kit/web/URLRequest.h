#pragma once

// A request for a web page: an address and its header fields in order (names compared without
// regard to case). The web engine's cookie store always adds and keeps the cookies of its
// loads; the pairs of a "Cookie" field set here are put into that store for the request's host
// (for the rest of the process) before it loads, so they go out with it and with the host's
// later pages; with a cookie jar installed (WebView::setCookieJar) they reach the jar too. A plain value: copy it, change the copy
// and load that.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

struct URLRequest {
    using Field = std::pair<std::string, std::string>;

    std::string url;
    std::vector<Field> headerFields;

    URLRequest() = default;
    explicit URLRequest(std::string address) : url(std::move(address)) {}

    // The first field of that name; nullopt when absent.
    std::optional<std::string> valueForHeader(std::string_view name) const;
    bool hasHeader(std::string_view name) const { return valueForHeader(name).has_value(); }
    // Replaces every field of that name (appends when there is none).
    void setValue(std::string value, std::string_view name);
    void removeHeader(std::string_view name);

    static bool sameHeaderName(std::string_view a, std::string_view b);
};

} // namespace kit
