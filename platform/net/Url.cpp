/*
 * Takes an address apart with libcurl's URL parser, and escapes or decodes text for addresses and
 * forms. parse() gives out a Url only after the origin built from its pieces reads back to the
 * same host, so origins can be compared as text. Both encoders run through encode() and differ
 * only in whether square brackets survive. Decoding is a separate single pass, which
 * pathExtension() uses on the last path component.
 */
#include "platform/net/Url.h"
#include "platform/foundation/text/Strings.h"

#include "platform/net/Headers.h"

#include <curl/curl.h>

#include <memory>

namespace net {
namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::string part(CURLU* handle, CURLUPart which, unsigned flags = 0)
{
    char* value = nullptr;
    // A missing part and a failed read both give an empty string. libcurl allocates the text, so
    // it is copied and then freed with curl_free().
    if (curl_url_get(handle, which, &value, flags) != CURLUE_OK || !value)
        return {};
    std::string text(value);
    curl_free(value);
    return text;
}

// The host libcurl reads from an address, in lower case; "" when it reads none.
std::string hostOf(const std::string& address)
{
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return {};
    return Headers::lowercased(part(handle.get(), CURLUPART_HOST));
}

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~';
}

std::string encode(std::string_view text, bool keepBrackets)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Bytes are read as unsigned so that those above 0x7F give a valid index: 0xC3 gives 12 and 3,
    // written "%C3".
    for (unsigned char c : text) {
        if (isUnreserved(c) || (keepBrackets && (c == '[' || c == ']'))) {
            out += char(c);
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}


} // namespace

std::optional<Url> Url::parse(std::string_view text)
{
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    const std::string copy(text);
    // The flag also admits schemes libcurl cannot transfer, so callers must check the scheme
    // themselves.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    Url url;
    url.text_ = copy;
    url.scheme_ = Headers::lowercased(part(handle.get(), CURLUPART_SCHEME));
    url.host_ = Headers::lowercased(part(handle.get(), CURLUPART_HOST));
    url.path_ = part(handle.get(), CURLUPART_PATH);
    url.query_ = part(handle.get(), CURLUPART_QUERY);
    // "https" without a port gives 443; a scheme with no known default leaves the text empty, and
    // the port becomes 0.
    const std::string port = part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    url.port_ = port.empty() ? 0 : std::stoi(port);
    // libcurl decodes the escapes of a host after it has read it: one that still holds a "%" (a
    // broken escape) names no host, and one that reads otherwise once written plainly ("%31" is
    // "1", which as written is 0.0.0.1) would give an origin that is not itself.
    if (url.host_.empty() || url.host_.find('%') != std::string::npos || hostOf(url.origin()) != url.host_)
        return std::nullopt;
    if (url.path_.empty())
        url.path_.assign(1, '/');
    return url;
}

std::string Url::origin() const { return scheme_ + "://" + host_ + ":" + std::to_string(port_); }

std::string Url::pathExtension() const
{
    // The path is split before it is decoded, so an escaped slash stays inside the name:
    // "/x/a%2Fb.tar.gz" gives "gz".
    const std::string name = percentDecode(path_.substr(path_.rfind('/') + 1));
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string percentEncode(std::string_view text) { return encode(text, false); }

std::string percentEncodeKey(std::string_view key) { return encode(key, true); }

std::string percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "100%" stays as it is, while "%41" gives 4 * 16
        // + 1 = 65, "A". Output is not read again: "%2541" ends as "%41".
        if (text[i] == '%' && i + 2 < text.size() && foundation::hexDigitValue(text[i + 1]) >= 0 && foundation::hexDigitValue(text[i + 2]) >= 0) {
            out += char(foundation::hexDigitValue(text[i + 1]) * 16 + foundation::hexDigitValue(text[i + 2]));
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace net
