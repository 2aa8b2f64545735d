/*
 * Takes the service's addresses from the file's dictionary and works out which one is in use. The
 * choice lives in serverAddress alone; the switch and the swap overwrite it and leave the HTTP and
 * HTTPS fields as they were read, so a later swap can still find both.
 */
#include "app/local/LumoLocalServerConfig.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

namespace {

// Texts equal by content; nothing equals nothing else.
bool sameText(const foundation::Text& a, const foundation::Text& b)
{
    return a.hasValue() && b.hasValue() && a.str() == b.str();
}

} // namespace

void LumoLocalServerConfig::initWithDictionary(const foundation::Value& dictionary)
{
    appCode = dictionary["AppCode"].textValue();
    // Read as the file gives it, then always replaced by the derived address below.
    serverAddress = dictionary["ServerAddress"].textValue();
    serverAddressHTTP = dictionary["ServerAddressHTTP"].textValue();
    serverAddressHTTPS = dictionary["ServerAddressHTTPS"].textValue();
    embeddedServerAddress = dictionary["EmbeddedServerAddress"].textValue();
    // Must follow the reads of both addresses and come before the null replacement, which then
    // covers the derived value too.
    serverAddress = serverAddressHTTPS.empty() ? serverAddressHTTP : serverAddressHTTPS;
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

void LumoLocalServerConfig::switchToHTTPAddress() { serverAddress = serverAddressHTTP; }

void LumoLocalServerConfig::swapServerAddressByRequsetHeadBlock(const std::function<void(const std::string&)>& block)
{
    std::string scheme;
    // The current scheme is found by comparing texts, not from a flag. If both fields hold the
    // same text, this first branch wins and reports "https".
    if (sameText(serverAddress, serverAddressHTTP)) {
        serverAddress = serverAddressHTTPS;
        scheme = "https";
    } else if (sameText(serverAddress, serverAddressHTTPS)) {
        serverAddress = serverAddressHTTP;
        scheme = "http";
    }
    // Runs after the change, so the callback already sees the new serverAddress.
    if (block)
        block(scheme);
}
