/*
 * Runs the set-up after a login and the clean-up at its end, and supplies the two LumoCommonMethod
 * entry points that lead to them. Login first requests the module configuration and continues in
 * the request's callbacks: success goes through setUpSession, while failure skips it and only
 * notifies the caller. The way out clears stored data before the entrance page appears. Callbacks
 * may be empty and are tested before they are called.
 */
#include "shell/LumoSessionFlow.h"

#include "shell/AppDelegateManager.h"
#include "shell/LumoCheckVersionViewController.h"
#include "shell/LumoConfigRequests.h"
#include "shell/LumoCustomIntroPageViewController.h"
#include "shell/LumoEntrancePage.h"
#include "shell/LumoTabBarController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoSharedRequest.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoShellHooks.h"
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoBeaconManager.h"
#include "storage/NSObjectDB.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/Window.h"
#include "platform/net/CookieStore.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/ResponseCache.h"
#include "platform/outside/PushClient.h"

#include <optional>
#include <string>

namespace {

// An absent id becomes an empty text, so the report is made even when some of the ids are missing.
std::string orEmpty(const std::optional<std::string>& id) { return id.value_or(""); }

// The version check, then a new tab bar as the root of the application's window.
void showTabBar()
{
    LumoCheckVersionViewController::autoCheckVersionUpdate();
    auto tabBar = LumoTabBarController::initWithServerTarBarItemConfigs();
    // Without an application window nothing holds the new tab bar, and it is released when this
    // function ends.
    if (const auto window = LumoShellHooks::applicationWindow())
        window->setRootViewController(std::move(tabBar));
}

void reportPushIds()
{
    const auto& push = outside::PushClient::shared();
    LumoSharedRequest::requestPushServiceWithBaiduUserId(
        orEmpty(push.userId()), orEmpty(push.channelId()), orEmpty(push.appId()), {}, {});
}

void createReadStateTable()
{
    const auto* cls = foundation::Class::named(LumoSessionFlow::kReadStateClassName);
    // When no class is registered under this name the table is skipped and the set-up carries on.
    if (!cls)
        return;
    const auto userId = LoginResultInfo::sharedLoginResult()->userId;
    NSObjectDB::createTableUniqueIdent(*cls, userId.stringValue());
}

void setUpSession(const LumoSessionFlow::Callback& callback, bool showsIntroPage)
{
    if (showsIntroPage)
        LumoCustomIntroPageViewController::autoShowsRecommendPage();
    // The tab bar is built by the advert's completion, not here, so the lines below must not count
    // on its being the window's root.
    LumoShellHooks::showAdvert(&showTabBar);
    AppDelegateManager::shareInstance().markOffLineCourseReaded();
    reportPushIds();
    if (!callback)
        return;
    const auto beacons = LumoBeaconManager::shareIbeaconManager();
    // The beacon list is requested at once only if Bluetooth is already on; otherwise a state
    // handler is installed that requests it when it comes on.
    if (beacons->blueToothState() == LumoBeaconManager::kStatePoweredOn)
        LumoBeaconManager::getBlueToothConfigList();
    else
        LumoSessionFlow::loadBeaconListWhenPoweredOn();
    createReadStateTable();
    callback();
}

} // namespace

void LumoSessionFlow::loginSuccess(Callback callback, bool showsIntroPage, Callback failure)
{
    LumoConfigRequests::requestAppServerConfigWithSuccess(
        [callback, showsIntroPage] { setUpSession(callback, showsIntroPage); },
        [callback, failure] {
            if (callback)
                callback();
            if (failure)
                failure();
        });
}

void LumoSessionFlow::loadBeaconListWhenPoweredOn()
{
    LumoBeaconManager::shareIbeaconManager()->setDidBlueToothChangeState([](long long state) {
        if (state == LumoBeaconManager::kStatePoweredOn)
            LumoBeaconManager::getBlueToothConfigList();
    });
}

void LumoSessionFlow::forgetSignedInUser()
{
    LumoCommonMethod::logoutRemoveUserDefaults();
    AppDelegateManager::shareInstance().cleanJSONList();
    net::ResponseCache::shared().clear();
    auto& images = net::ImageLoader::shared().cache();
    // Both layers are cleared: emptying only the memory would let the user's pictures come back
    // from the disk.
    images.clearMemory();
    images.clearDisk();
    net::CookieStore::shared().removeAllCookies();
    LumoShellHooks::runSessionEndHooks();
}

void LumoSessionFlow::backToEnterpriseView(Callback callback)
{
    forgetSignedInUser();
    LumoNetworkRequest::networkManager().setIsFailure(false);
    LumoEntrancePage::show(LumoEntrancePage::Reason::Logout);
    if (callback)
        callback();
}

void LumoCommonMethod::loginSuccessWithCallback(std::function<void()> callback, bool showsIntroPage)
{
    LumoSessionFlow::loginSuccess(std::move(callback), showsIntroPage);
}

void LumoCommonMethod::backToEnterpriseViewWithCallback(std::function<void()> callback)
{
    LumoSessionFlow::backToEnterpriseView(std::move(callback));
}
