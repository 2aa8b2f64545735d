// Addresses from data (image and theme addresses, download and upload targets) as the HTTP
// client takes them apart.
//
// Holds: a parsed address has a host and a port in range; its origin parses to the same origin.
#include "fuzz/FuzzSupport.h"

#include "platform/net/Url.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto url = net::Url::parse(text);
    if (!url)
        return 0;
    FUZZ_CHECK(!url->host().empty() && url->port() >= 0 && url->port() <= 65535);
    url->pathExtension();
    const auto origin = net::Url::parse(url->origin());
    FUZZ_CHECK(origin && origin->origin() == url->origin());
    return 0;
}
