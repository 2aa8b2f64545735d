/*
 * Installs one token rule in two places, the HTTP client and the web views, and keeps its own list
 * of origins to answer servesAddress. The hooks read the session when they are called, so a login
 * or logout takes effect without another install.
 */
#include "api/LumoTokenHeaderHook.h"

#include "app/session/LoginResultInfo.h"

#include "platform/kit/web/WebView.h"
#include "platform/net/Client.h"
#include "platform/net/Url.h"

#include <algorithm>
#include <mutex>

namespace {

// Guards servedOrigins only; the hooks carry their own copies of the origins.
std::mutex originsMutex;
std::vector<std::string> servedOrigins;

std::string currentToken() { return LoginResultInfo::sharedLoginResult()->accessToken.str(); }

} // namespace

void LumoTokenHeaderHook::install(std::vector<std::string> serviceOrigins)
{
    {
        std::lock_guard lock(originsMutex);
        servedOrigins.clear();
        // Entries that don't parse are skipped. Storing url->origin() gives both sides of the
        // later comparison the same form.
        for (const auto& origin : serviceOrigins)
            if (const auto url = net::Url::parse(origin))
                servedOrigins.push_back(url->origin());
    }
    // The web views' navigations follow the same rule as the client's requests.
    kit::WebView::setHeaderHook({serviceOrigins, [] {
                                     std::vector<kit::URLRequest::Field> fields;
                                     if (const auto token = currentToken(); !token.empty())
                                         fields.emplace_back(kHeaderName, token);
                                     return fields;
                                 }});
    // This is the last use of serviceOrigins, so it may be moved; the web view hook above has to
    // copy it first.
    net::Client::shared().setHeaderHook({std::move(serviceOrigins), [] {
                                             net::Headers headers;
                                             if (const auto token = LoginResultInfo::sharedLoginResult()->accessToken;
                                                 !token.empty())
                                                 headers.set(kHeaderName, token.str());
                                             return headers;
                                         }});
}

bool LumoTokenHeaderHook::servesAddress(std::string_view address)
{
    // An address that can't be parsed counts as not served.
    const auto url = net::Url::parse(address);
    if (!url)
        return false;
    std::lock_guard lock(originsMutex);
    return std::find(servedOrigins.begin(), servedOrigins.end(), url->origin()) != servedOrigins.end();
}
