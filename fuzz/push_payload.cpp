// A remote-notification payload, as the application delegate hands it to the tab bar: routed
// with a signed-in session into a detail screen, a stored push record and its red points, or
// nothing.
//
// Holds: exactly the red-point kinds store one record, whose texts are the payload's as sent
// (or "NONE"); nothing else is stored.
#include "fuzz/FuzzSupport.h"

#include "shell/AppDelegateManager.h"
#include "shell/LumoTabBarController.h"

#include "app/session/LoginResultInfo.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonReader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool tables = (AppDelegateManager::shareInstance().setupDB(), true);
    (void)tables;
    LoginResultInfo::sharedLoginResult()->authToken = "token";
    static const auto tabs = LumoTabBarController::initWithTarBarItemConfigs({});

    const auto payload = foundation::Json::parse(
        reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, nullptr, false);
    if (payload.is_discarded())
        return 0;
    auto& manager = AppDelegateManager::shareInstance();
    manager.cleanPushList();
    tabs->dealWithPushMessage(payload);

    const foundation::JsonReader reader(payload);
    const std::string kind = reader["objType"].stringValue();
    const bool redPoint = reader["objType"].isText() && LumoTabBarController::checkObjtype(kind);
    const auto stored = LumoCacheDatabase::shareInstance().queryCacheDBAllData();
    FUZZ_CHECK(stored && stored->size() == (redPoint ? 1u : 0u));
    if (redPoint) {
        const auto sent = reader["LumoAppURI"].text();
        const auto& record = stored->front();
        FUZZ_CHECK(record.objType == LumoPushRecord::checkFunctionCode(kind));
        if (sent.hasValue() && !sent.empty())
            FUZZ_CHECK(record.lumoAppURI == sent);
    }
    fuzzsupport::settle();
    return 0;
}
