#include "api/LumoTokenHeaderHook.h"

#include "app/LoginResultInfo.h"

#include "platform/net/Client.h"

void LumoTokenHeaderHook::install(std::vector<std::string> serviceOrigins)
{
    net::Client::shared().setHeaderHook({std::move(serviceOrigins), [] {
                                             net::Headers headers;
                                             if (const auto token = LoginResultInfo::sharedLoginResult()->accessToken;
                                                 !token.empty())
                                                 headers.set(kHeaderName, token.str());
                                             return headers;
                                         }});
}
