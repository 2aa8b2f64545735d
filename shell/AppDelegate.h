#pragma once

// The application delegate: brings the client from launch to the edition's entrance page or,
// through the organisation's first page and the stored session, to the after-login set-up and
// the tab bar; then passes on the platform's life-cycle events, remote notifications and the
// addresses that the chat client hands back. It owns the application's one main window, which
// every screen reaches through the application. Main thread.
//
// Launch states: launching (the launch picture while the first page is asked for) -> entrance
// page without an application code; -> the custom launch screen once the first page is there,
// then the tab bar (stored session) or the entrance page; -> the process ends 1.618 s after the
// first page could not be had. A failed module configuration at launch opens the entrance page.
#include "platform/foundation/values/Json.h"
#include "platform/kit/Application.h"
#include "platform/outside/ShareClient.h"

#include <memory>
#include <string>

namespace foundation {
class Timer;
}

class AppDelegate : public kit::ApplicationDelegate,
                    public outside::ShareResponseReceiver,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    // How long the launch screen stays after the first page could not be had.
    static constexpr double kExitDelay = 1.618;
    // The level of the window that may turn to landscape (the course slide viewer's).
    static constexpr double kLandscapeWindowLevel = 233.0;

    AppDelegate() = default;
    ~AppDelegate() override;

    std::shared_ptr<kit::Window> window() const override { return window_; }

    // The launch sequence; always true.
    bool didFinishLaunching(const foundation::Json& launchOptions) override;
    void didEnterBackground() override;
    // Badge 0, the automatic version check and the beacon configuration's refresh.
    void willEnterForeground() override;
    // Portrait, landscape left and right for the landscape window level; else portrait only.
    kit::InterfaceOrientationMask supportedInterfaceOrientations(kit::Window& window) override;
    // Addresses go to the chat client only; its answer.
    bool openURL(const std::string& url, const std::string& sourceApplication, const foundation::Json& annotation) override;
    bool handleOpenURL(const std::string& url) override;
    void didRegisterUserNotificationSettings(const kit::UserNotificationSettings& settings) override;
    void didRegisterForRemoteNotifications(const std::string& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(const std::string& error) override;
    // Hands the payload to the push client and posts a non-empty one (the tab bar's
    // NotificationReceivePushMessage); a background fetch's completion gets "no data".
    void didReceiveRemoteNotification(const foundation::Json& userInfo, std::function<void(int)> completion) override;
    // The chat client's answer to a share: the result toast.
    void onResponse(const outside::ShareResponse& response) override;

    // The launch services, in order: status bar, crash reporting, chat registration, audio,
    // local data, badge, notification permission, push channel, the launching payload.
    void setupSDKWithOptions(const foundation::Json& launchOptions);
    void registeSharedService();
    // The edition's entrance page as the root screen (the Kestrum edition's guide pages first).
    void gotoLoginPage();

private:
    void showLaunchScreen();
    void firstPageReceived();
    void firstPageFailed();

    std::shared_ptr<kit::Window> window_;
    std::shared_ptr<foundation::Timer> exitTimer_;
};
