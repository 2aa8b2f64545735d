/*
 * Derives a URL scheme from the registered key and uses it both as the sign of being registered
 * and as the filter for returning URLs. A send is only recorded, with the answer worked out from
 * the scheme and the two flags. A returning URL must pass the scheme check and then yield a whole
 * integer code before a response is posted to the main run loop. Reset raises the generation
 * number, so responses posted earlier are not delivered.
 */
#include "platform/outside/ShareClient.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace outside {
namespace {

constexpr std::string_view kCodeKey = "errCode";

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The scheme made from a key: the key in lower case, when it has the form of a scheme.
std::string schemeOf(std::string_view key)
{
    // "Ab-1" gives "ab-1", while "1ab" and "a_b" give an empty scheme, which the rest of the
    // client reads as not registered.
    if (key.empty() || !std::isalpha(static_cast<unsigned char>(key.front())))
        return {};
    std::string scheme;
    for (char c : key) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
        scheme += lower(c);
    }
    return scheme;
}

bool sameScheme(std::string_view url, std::string_view scheme)
{
    // The length test comes before substr, which throws when its start lies past the end. The
    // scheme "ab" needs at least 5 characters, two for itself and three for "://".
    if (scheme.empty() || url.size() < scheme.size() + 3 || url.substr(scheme.size(), 3) != "://")
        return false;
    // Only the URL side is lowered, because schemeOf has already lowered the stored scheme.
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (lower(url[i]) != scheme[i])
            return false;
    return true;
}

// The integer value of "errCode" in the query; nothing when it is missing or not a whole integer.
std::optional<int> codeOf(std::string_view url)
{
    const auto mark = url.find('?');
    if (mark == std::string_view::npos)
        return std::nullopt;
    auto query = url.substr(mark + 1);
    // The fragment is cut first so it can't become part of the last value: "?a=1&errCode=-2#top"
    // leaves "a=1&errCode=-2", which skips the first pair and gives -2.
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const auto end = query.find('&');
        const auto pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos || pair.substr(0, equals) != kCodeKey)
            continue;
        const auto value = pair.substr(equals + 1);
        int code = 0;
        const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), code);
        // The first errCode pair decides, even if a valid one follows. "3x" stops before the end
        // and a number too large for int sets the error, so both give nothing.
        if (error != std::errc{} || last != value.data() + value.size() || value.empty())
            return std::nullopt;
        return code;
    }
    return std::nullopt;
}

} // namespace

ShareClient& ShareClient::shared()
{
    static ShareClient client;
    return client;
}

bool ShareClient::registerApp(std::string appKey)
{
    LUMO_ASSERT_MAIN_THREAD();
    // Each registration replaces the scheme, so an unusable key after a good one leaves the client
    // unregistered; the key is recorded either way.
    scheme_ = schemeOf(appKey);
    registrations_.push_back(std::move(appKey));
    return !scheme_.empty();
}

bool ShareClient::sendWebPage(WebPageMessage message, ShareScene scene)
{
    LUMO_ASSERT_MAIN_THREAD();
    const bool sent = !scheme_.empty() && installed_ && apiSupported_;
    sends_.push_back(ShareSend{std::move(message), scene, sent});
    return sent;
}

bool ShareClient::handleOpenURL(std::string_view url, std::weak_ptr<ShareResponseReceiver> receiver)
{
    LUMO_ASSERT_MAIN_THREAD();
    if (!sameScheme(url, scheme_))
        return false;
    const auto code = codeOf(url);
    if (!code)
        return false;
    // The task holds the receiver weakly, so a pending response doesn't keep it alive.
    foundation::RunLoop::main().post(
        [this, generation = generation_, receiver = std::move(receiver), response = ShareResponse{*code}] {
            if (generation != generation_)
                return;
            if (const auto alive = receiver.lock())
                alive->onResponse(response);
        });
    return true;
}

std::string ShareClient::handBackUrl(int errCode) const
{
    if (scheme_.empty())
        return {};
    return scheme_ + "://sendresult?" + std::string(kCodeKey) + "=" + std::to_string(errCode);
}

void ShareClient::reset()
{
    scheme_.clear();
    installed_ = true;
    apiSupported_ = true;
    registrations_.clear();
    sends_.clear();
    ++generation_;
}

} // namespace outside
