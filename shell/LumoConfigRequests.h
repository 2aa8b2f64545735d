#pragma once

// The two requests of the organisation's configuration, sent for the configuration singleton
// (LumoConfig), which builds and archives what they bring.
//
// What it guarantees:
// - A reply replaces the configuration whole; a failure while the network is unreachable uses
//   the archived reply instead. Exactly one callback runs, on the main thread, unless the
//   returned transfer was cancelled first.
// - Called on the main thread.
#include "app/config/LumoConfig.h"

#include "api/LumoNetworkRequest.h"

class LumoConfigRequests {
public:
    using Callback = LumoConfig::Callback;

    // GET newSvcconf/firstPage; on a reply, builds and archives the first page, posts
    // NotificationThemeDidChanged and calls success. Offline, the archived reply stands in:
    // success when it has a service code, else failure.
    static LumoNetworkRequest::Transfer requestFirstPageConfigWithAppCode(
        const foundation::Text& appCode, Callback success, Callback failure);
    // GET newSvcconf/moduleConfig for the first page's service code; on a reply, builds and
    // archives the module configuration. Offline, the archived reply stands in; without one
    // failure is reported.
    static LumoNetworkRequest::Transfer requestAppServerConfigWithSuccess(Callback success, Callback failure);
};
