#include "api/LumoTokenHeaderHook.h"

#include "api/LumoNetworkShell.h"

#include "platform/net/Client.h"

void LumoTokenHeaderHook::install(std::vector<std::string> serviceOrigins)
{
    net::Client::shared().setHeaderHook({std::move(serviceOrigins), [] {
                                             net::Headers headers;
                                             if (auto token = LumoNetworkShell::accessToken(); !token.empty())
                                                 headers.set(kHeaderName, std::move(token));
                                             return headers;
                                         }});
}
