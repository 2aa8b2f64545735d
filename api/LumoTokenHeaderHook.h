#pragma once

// Puts the session's access token, as "X-Access-Token", on every request that the HTTP client
// creates for the service's own origins (the core's requests, downloads, images), read when the
// request is created, and on the web views' navigations to those origins. Requests to other
// hosts never carry it; without a token it is absent.
#include <string>
#include <string_view>
#include <vector>

class LumoTokenHeaderHook {
public:
    static constexpr const char* kHeaderName = "X-Access-Token";

    // Serves the given origins ("scheme://host:port") from now on, in place of earlier ones.
    static void install(std::vector<std::string> serviceOrigins);
    // Whether the address is on one of the origins served now, so that it may carry the token.
    static bool servesAddress(std::string_view address);
};
