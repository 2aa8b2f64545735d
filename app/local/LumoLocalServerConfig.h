#pragma once

// The service's addresses and the built-in application code (file Server.lumo). The address
// the network core prefixes every path with is serverAddress: the HTTPS address when there is
// one, else the HTTP address; it changes during the run only by switchToHTTPAddress (after the
// service's certificate was refused) and by the about page's swap.
#include "app/local/LumoLocalFileConfig.h"

#include "platform/foundation/values/Text.h"

#include <functional>
#include <string>

class LumoLocalServerConfig : public LumoLocalFileConfig {
    LUMO_OBJECT(LumoLocalServerConfig)
public:
    // Empty in builds where the user chooses the organisation at sign-in.
    foundation::Text appCode;
    foundation::Text serverAddress;
    foundation::Text serverAddressHTTP;
    foundation::Text serverAddressHTTPS;
    // What the embedded server reports on older device types.
    foundation::Text embeddedServerAddress;

    void initWithDictionary(const foundation::Value& dictionary) override;

    // serverAddress becomes the HTTP address.
    void switchToHTTPAddress();
    // From the HTTP address to the HTTPS one (the callback gets "https"), from the HTTPS address
    // to the HTTP one ("http"); from anything else nothing changes and the callback gets "".
    void swapServerAddressByRequsetHeadBlock(const std::function<void(const std::string&)>& block);
};
BOOST_DESCRIBE_STRUCT(LumoLocalServerConfig, (LumoLocalFileConfig),
    (appCode, serverAddress, serverAddressHTTP, serverAddressHTTPS, embeddedServerAddress))
