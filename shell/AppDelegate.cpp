/*
 * Turns the platform's launch and life-cycle calls into the client's start-up. The order in
 * didFinishLaunching matters: the application code is settled first, because crash reporting reads
 * it, and the window is made before the launch screen is put into it. After that the first-page
 * request decides, and its answer continues either in the custom launch screen or in the exit
 * timer. Push registration is spread over several callbacks, from the permission request through
 * the device token to the channel binding. Callbacks that can arrive late hold the delegate
 * weakly.
 */
#include "shell/AppDelegate.h"

#include "shell/AppDelegateManager.h"
#include "shell/LumoCheckVersionViewController.h"
#include "shell/LumoConfigRequests.h"
#include "shell/LumoCustomIntroPageViewController.h"
#include "shell/LumoCustomLaunchingViewController.h"
#include "shell/LumoEntrancePage.h"
#include "shell/LumoSessionFlow.h"
#include "shell/LumoTabBarController.h"

#include "api/LumoClientInfo.h"
#include "api/LumoNetworkRequest.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoBeaconManager.h"
#include "media/sharing/LumoShareCustom.h"
#include "storage/LumoUserDefaults.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/process/Terminator.h"
#include "platform/foundation/values/Value.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/outside/CrashReporter.h"
#include "platform/outside/PushClient.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Can be null, so the callers here test it before they read a key or a code.
std::shared_ptr<LumoLocalConfig> localConfig() { return LumoConfig::sharedConfig().localConfig(); }

// True while a message shows over the window.
bool launchMessageShowing(const kit::Window* window)
{
    const auto hud = window ? kit::ProgressHUD::hudFor(*window) : nullptr;
    // An Indeterminate HUD is a spinner without a result, so it does not count as a message.
    return hud && hud->isShowing() && hud->mode() != kit::ProgressHUD::Mode::Indeterminate;
}

// A version text compared number by number ("7.1" < "8.0" < "10"); missing parts count as 0.
bool versionIsBelow(const std::string& version, const std::string& than)
{
    const auto parts = [](const std::string& text) {
        std::vector<long> numbers;
        std::istringstream in(text);
        // strtol stops at the first character that is no digit, so a part such as "0b2" counts as
        // 0.
        for (std::string part; std::getline(in, part, '.');)
            numbers.push_back(std::strtol(part.c_str(), nullptr, 10));
        return numbers;
    };
    auto a = parts(version);
    auto b = parts(than);
    // Both lists need the same length, because a shorter vector that is a prefix of the other
    // compares as less: {8} would be below {8, 0}, and version "8" would wrongly fall below "8.0".
    a.resize(std::max(a.size(), b.size()));
    b.resize(a.size());
    return a < b;
}

// The bytes of a token's text form ("<0a1b 2c3d>"): its hexadecimal digits, two to a byte.
foundation::Bytes tokenBytes(const std::string& text)
{
    foundation::Bytes bytes;
    // Holds the first digit of a pair until the second arrives; -1 means that no digit is waiting.
    int high = -1;
    for (const char c : text) {
        // Brackets and spaces are skipped without ending a pair. In "<0a1b>" the digits 0 and a
        // give 0 * 16 + 10 = 10, then 1 and b give 1 * 16 + 11 = 27.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            continue;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return bytes;
}

} // namespace

// The timer's callback does not use the delegate, so a pending exit has to be cancelled here or it
// could still end the process.
AppDelegate::~AppDelegate()
{
    if (exitTimer_)
        exitTimer_->invalidate();
}

bool AppDelegate::didFinishLaunching(const foundation::Json& launchOptions)
{
    auto& config = LumoConfig::sharedConfig();
    // A shipped code replaces the stored one at every launch; an empty one keeps it. Without a
    // server configuration there is no shipped code, and the stored one stays too.
    if (const auto local = localConfig(); local && local->localServerConfig) {
        const auto& shipped = local->localServerConfig->appCode;
        // Only a code that has a value and is empty is held back here; a code without a value is
        // passed on.
        if (!(shipped.hasValue() && shipped.empty()))
            config.setAppCode(shipped);
    }

    // The window must exist before showLaunchScreen uses it, and the set-up must follow
    // setAppCode, because the crash reporter takes the code as its channel.
    window_ = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    setupSDKWithOptions(launchOptions);
    showLaunchScreen();

    const auto appCode = config.appCode();
    if (appCode.empty()) {
        gotoLoginPage();
        return true;
    }
    // The request may outlive the delegate, so its callbacks lock a weak pointer and do nothing
    // once the delegate is gone. This needs the delegate to be owned by a shared_ptr; otherwise
    // the weak pointer is empty from the start.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    LumoConfigRequests::requestFirstPageConfigWithAppCode(
        appCode,
        [weak] {
            if (const auto self = weak.lock())
                self->firstPageReceived();
        },
        [weak] {
            if (const auto self = weak.lock())
                self->firstPageFailed();
        });
    return true;
}

void AppDelegate::showLaunchScreen()
{
    window_->setRootViewController(std::make_shared<LumoLaunchingViewController>());
    window_->makeKeyAndVisible();
}

void AppDelegate::firstPageReceived()
{
    auto launching = std::make_shared<LumoCustomLaunchingViewController>();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // The callback is set before the controller becomes the root, so it is in place when the
    // launch screen appears. It loads the beacon list ahead of the token check, which means
    // signed-out users get it too.
    launching->setShowsCustomLaunchImageWithCallback([weak] {
        LumoSessionFlow::loadBeaconListWhenPoweredOn();
        if (!LoginResultInfo::sharedLoginResult()->hasAccessToken()) {
            if (const auto self = weak.lock())
                self->gotoLoginPage();
            return;
        }
        // A module configuration that cannot be had leaves the launch picture up for good;
        // the entrance page lets the user sign in again instead.
        LumoSessionFlow::loginSuccess([] {}, false, [weak] {
            if (const auto self = weak.lock())
                self->gotoLoginPage();
        });
    });
    window_->setRootViewController(std::move(launching));
    window_->makeKeyAndVisible();
}

void AppDelegate::firstPageFailed()
{
    // A first page that cannot be read fails without the network core's message; the launch
    // shows the standard one, so the client never closes without a word.
    if (!launchMessageShowing(window_.get()))
        LumoCommonMethod::alertDisappearMessage(LumoNetworkRequest::kCheckNetworkMessage);
    // Fires once. The delay leaves the message on screen for a moment, and the member keeps the
    // timer within reach of the destructor.
    exitTimer_ = foundation::Timer::scheduled(kExitDelay, false, [](foundation::Timer&) { foundation::Terminator::exit(0); });
}

void AppDelegate::setupSDKWithOptions(const foundation::Json& launchOptions)
{
    auto& application = kit::Application::shared();
    application.setStatusBarStyle(kit::StatusBarStyle::LightContent);

    const auto local = localConfig();
    const auto keys = local ? local->localApiKeyConfig : nullptr;
    // Crash reporting is started only with a configured id; without a local configuration the rest
    // of the set-up still runs.
    if (keys && !keys->buglyAppId.empty()) {
        outside::CrashReporterConfig crash;
        crash.version = LumoClientInfo::current().shortVersion;
        if (const auto code = LumoConfig::sharedConfig().appCode(); !code.empty())
            crash.channel = code.str();
        outside::CrashReporter::shared().start(keys->buglyAppId.str(), std::move(crash));
    }
    registeSharedService();
    // Sound plays with the silent switch on; a refusal changes nothing else.
    (void)devices::AudioSession::shared().setCategory(devices::AudioCategory::Playback);
    AppDelegateManager::shareInstance().setupDB();
    application.setApplicationIconBadgeNumber(0);

    const kit::UserNotificationSettings settings{kit::UserNotificationType::All, {}};
    // From version 8.0 on, the user settings are registered first and
    // didRegisterUserNotificationSettings then asks for the remote registration; older systems ask
    // directly. The comparison goes by numbers, since as plain text "10.0" would sort below "8.0".
    if (versionIsBelow(LumoClientInfo::current().systemVersion, "8.0"))
        application.registerForRemoteNotifications();
    else
        application.registerUserNotificationSettings(settings);

    outside::PushClient::shared().registerChannel(launchOptions, keys ? keys->baiduPushReleaseKey.str() : std::string(),
        outside::PushMode::Production, std::nullopt, std::nullopt, std::nullopt, false, false);

    if (!launchOptions.is_object())
        return;
    // A launch from a notification carries its payload here. It is stored for later use, because
    // no screen that could react to it is up yet.
    const auto payload = launchOptions.find(kit::Application::LaunchOptionsRemoteNotificationKey);
    if (payload == launchOptions.end() || !payload->is_object())
        return;
    auto value = foundation::Value::fromJson(*payload);
    if (auto* dictionary = value.dictionary())
        LumoUserDefaults::setDictionary(std::move(*dictionary), LumoUserDefaults::kLaunchNotification);
}

void AppDelegate::registeSharedService()
{
    const auto local = localConfig();
    const auto keys = local ? local->localApiKeyConfig : nullptr;
    // Without a configuration the client is registered with an empty key.
    outside::ShareClient::shared().registerApp(keys ? keys->weixinApiKey.str() : std::string());
}

void AppDelegate::gotoLoginPage()
{
    // The guide pages are requested before the entrance page is shown, and no callback is wanted
    // from them.
    if (LumoEntrancePage::edition() == LumoLocalSettingConfig::Edition::Kestrum)
        LumoCustomIntroPageViewController::autoShowsIntroPageWithCallback(nullptr);
    LumoEntrancePage::show(LumoEntrancePage::Reason::Launch);
}

void AppDelegate::didEnterBackground() { kit::Application::shared().setApplicationIconBadgeNumber(0); }

void AppDelegate::willEnterForeground()
{
    auto& application = kit::Application::shared();
    application.setApplicationIconBadgeNumber(0);
    LumoCheckVersionViewController::autoCheckVersionUpdate();
    LumoBeaconManager::appWillEnterForeground(application);
}

kit::InterfaceOrientationMask AppDelegate::supportedInterfaceOrientations(kit::Window& window)
{
    if (window.windowLevel() == kLandscapeWindowLevel)
        return kit::OrientationMask::AllButUpsideDown;
    return kit::OrientationMask::Portrait;
}

bool AppDelegate::openURL(const std::string& url, const std::string&, const foundation::Json&) { return handleOpenURL(url); }

// The delegate passes itself weakly as the receiver, so the chat client's answer can come back
// through onResponse without keeping the delegate alive.
bool AppDelegate::handleOpenURL(const std::string& url)
{
    // The chat client takes only addresses of its own scheme.
    return outside::ShareClient::shared().handleOpenURL(url, weak_from_this());
}

// Second step of the registration begun in setupSDKWithOptions. The settings themselves are not
// looked at, so the remote registration is requested whatever the user allowed.
void AppDelegate::didRegisterUserNotificationSettings(const kit::UserNotificationSettings&)
{
    kit::Application::shared().registerForRemoteNotifications();
}

void AppDelegate::didRegisterForRemoteNotifications(const std::string& deviceToken)
{
    // The text form is kept for the rest of the client, while the push client takes the bytes. The
    // token is registered before the channel is bound, so that the binding can refer to it.
    LumoConfig::sharedConfig().globalConfig().deviceToken = deviceToken;
    auto& push = outside::PushClient::shared();
    push.registerDeviceToken(tokenBytes(deviceToken));
    push.bindChannel({});
}

// A failure is ignored: no token is stored and no channel is bound, and the client goes on without
// remote notifications.
void AppDelegate::didFailToRegisterForRemoteNotifications(const std::string&) {}

void AppDelegate::didReceiveRemoteNotification(const foundation::Json& userInfo, std::function<void(int)> completion)
{
    outside::PushClient::shared().handleNotification(userInfo);
    // The push client receives every payload, but the notification is posted only for an object
    // with entries, so observers need not handle an empty one.
    if (userInfo.is_object() && !userInfo.empty())
        foundation::NotificationCenter::defaultCenter().post(LumoTabBarController::NotificationReceivePushMessage, userInfo);
    // The platform waits for the fetch's answer; nothing is fetched here.
    if (completion)
        completion(kit::FetchResult::NoData);
}

void AppDelegate::onResponse(const outside::ShareResponse& response) { LumoShareCustom::alertWeChatShareTips(response); }
