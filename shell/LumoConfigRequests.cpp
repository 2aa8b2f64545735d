/*
 * Sends the two configuration requests and feeds each reply to the LumoConfig singleton before the
 * caller hears of it. The first page comes first, because the module request takes its service
 * code from the stored first page. Both treat a failure alike: the archive is tried only when the
 * network was unreachable.
 */
#include "shell/LumoConfigRequests.h"

#include "api/LumoSharedRequestForConfig.h"

#include "platform/foundation/loop/ThreadCheck.h"

namespace {

void call(const LumoConfig::Callback& callback)
{
    if (callback)
        callback();
}

} // namespace

LumoNetworkRequest::Transfer LumoConfigRequests::requestFirstPageConfigWithAppCode(
    const foundation::Text& appCode, Callback success, Callback failure)
{
    LUMO_ASSERT_MAIN_THREAD();
    return LumoSharedRequestForConfig::GetFirstPageConfigWithAppCode(
        appCode,
        [success](const foundation::Json& reply) {
            // The reply is stored before success runs, so the callback already reads the new
            // configuration.
            LumoConfig::sharedConfig().receiveFirstPageReply(reply);
            call(success);
        },
        [success, failure](const net::Error&, bool reachable) {
            // The network was there, so the failure is reported and the archive stays untouched,
            // leaving the configuration as it was.
            if (reachable) {
                call(failure);
                return;
            }
            call(LumoConfig::sharedConfig().restoreArchivedFirstPage() ? success : failure);
        });
}

LumoNetworkRequest::Transfer LumoConfigRequests::requestAppServerConfigWithSuccess(
    Callback success, Callback failure)
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    // Without a first page the request still goes out, with an empty service code.
    const foundation::Text serviceCode = firstPage ? firstPage->serviceCode : foundation::Text();
    return LumoSharedRequestForConfig::GetAppConfigWithServiceCode(
        serviceCode,
        [success](const foundation::Json& reply) {
            LumoConfig::sharedConfig().receiveModuleReply(reply);
            call(success);
        },
        [success, failure](const net::Error&, bool reachable) {
            // Offline the archived reply stands in; without one there is no configuration to use.
            call(!reachable && LumoConfig::sharedConfig().restoreArchivedModules() ? success : failure);
        });
}
