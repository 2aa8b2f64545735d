#include "api/LumoTokenHeaderHook.h"

#include "app/LoginResultInfo.h"

#include "platform/kit/WebView.h"
#include "platform/net/Client.h"

namespace {

std::string currentToken() { return LoginResultInfo::sharedLoginResult()->accessToken.str(); }

} // namespace

void LumoTokenHeaderHook::install(std::vector<std::string> serviceOrigins)
{
    // The web views' navigations follow the same rule as the client's requests.
    kit::WebView::setHeaderHook({serviceOrigins, [] {
                                     std::vector<kit::URLRequest::Field> fields;
                                     if (const auto token = currentToken(); !token.empty())
                                         fields.emplace_back(kHeaderName, token);
                                     return fields;
                                 }});
    net::Client::shared().setHeaderHook({std::move(serviceOrigins), [] {
                                             net::Headers headers;
                                             if (const auto token = LoginResultInfo::sharedLoginResult()->accessToken;
                                                 !token.empty())
                                                 headers.set(kHeaderName, token.str());
                                             return headers;
                                         }});
}
