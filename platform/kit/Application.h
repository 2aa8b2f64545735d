#pragma once

// The application object: its delegate, its life-cycle states, the ordered list of visible
// windows and the key window, and the device state the app sets and tests read (status bar,
// icon badge, interface orientation, URLs handed to other apps).
//
// Windows are listed back to front by level, then by the order they were shown; the list holds
// them weakly. The key window is the one last made key while visible; when it goes, the topmost
// remaining visible window takes over. The state changes (enterBackground, becomeActive, ...)
// call the delegate and post the matching notifications, so tests can drive them.
//
// Notifications: the app registers its user-notification settings (answered on the main loop)
// and asks for remote notifications; tests and the demo then deliver what the phone would, a
// device token, a registration failure or a remote notification, whose fetch result is recorded.
#include "platform/foundation/values/Bytes.h"
#include "platform/foundation/values/Json.h"
#include "platform/kit/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Window;

// The phone's interface orientations and their masks.
enum class InterfaceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };
using InterfaceOrientationMask = unsigned;
namespace OrientationMask {
constexpr InterfaceOrientationMask Portrait = 1 << 1;
constexpr InterfaceOrientationMask PortraitUpsideDown = 1 << 2;
constexpr InterfaceOrientationMask LandscapeRight = 1 << 3;
constexpr InterfaceOrientationMask LandscapeLeft = 1 << 4;
constexpr InterfaceOrientationMask Landscape = LandscapeLeft | LandscapeRight;
constexpr InterfaceOrientationMask AllButUpsideDown = Portrait | Landscape;
} // namespace OrientationMask

// The kinds of user notification, as a mask.
using UserNotificationTypes = unsigned;
namespace UserNotificationType {
constexpr UserNotificationTypes None = 0;
constexpr UserNotificationTypes Badge = 1 << 0;
constexpr UserNotificationTypes Sound = 1 << 1;
constexpr UserNotificationTypes Alert = 1 << 2;
constexpr UserNotificationTypes All = Badge | Sound | Alert;
} // namespace UserNotificationType

// What the app asks to notify the user with: the kinds and the identifiers of its action categories.
struct UserNotificationSettings {
    UserNotificationTypes types = UserNotificationType::None;
    std::vector<std::string> categories;

    bool operator==(const UserNotificationSettings&) const = default;
};

// The result a background fetch hands to its completion.
namespace FetchResult {
constexpr int NewData = 0;
constexpr int NoData = 1;
constexpr int Failed = 2;
} // namespace FetchResult

enum class StatusBarStyle { Default = 0, LightContent = 1 };
enum class StatusBarAnimation { None = 0, Fade = 1, Slide = 2 };

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // The main window: toasts go there even when the caller's view is off-window.
    virtual std::shared_ptr<Window> window() const { return nullptr; }

    virtual bool didFinishLaunching(const foundation::Json& /*launchOptions*/) { return true; }
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void didBecomeActive() {}
    virtual void willTerminate() {}

    virtual InterfaceOrientationMask supportedInterfaceOrientations(Window&) { return OrientationMask::Portrait; }
    virtual bool openURL(const std::string& /*url*/, const std::string& /*sourceApplication*/, const foundation::Json& /*annotation*/)
    {
        return false;
    }
    virtual bool handleOpenURL(const std::string& /*url*/) { return false; }

    // The settings granted after registerUserNotificationSettings.
    virtual void didRegisterUserNotificationSettings(const UserNotificationSettings& /*settings*/) {}
    // The token in its text form (see Application::receiveDeviceToken).
    virtual void didRegisterForRemoteNotifications(const std::string& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}
    // The completion takes a FetchResult.
    virtual void didReceiveRemoteNotification(const foundation::Json& /*userInfo*/, std::function<void(int)> completion)
    {
        if (completion)
            completion(FetchResult::NoData);
    }
};

class Application {
public:
    static constexpr const char* DidFinishLaunchingNotification = "ApplicationDidFinishLaunchingNotification";
    static constexpr const char* WillResignActiveNotification = "ApplicationWillResignActiveNotification";
    static constexpr const char* DidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
    static constexpr const char* WillEnterForegroundNotification = "ApplicationWillEnterForegroundNotification";
    static constexpr const char* DidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";
    static constexpr const char* WillTerminateNotification = "ApplicationWillTerminateNotification";
    // The launch-options key of the remote notification that opened the app.
    static constexpr const char* LaunchOptionsRemoteNotificationKey = "ApplicationLaunchOptionsRemoteNotificationKey";

    enum class State { Active, Inactive, Background };

    static Application& shared();

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Calls didFinishLaunching and makes the application active; its result.
    bool launch(const foundation::Json& launchOptions = {});
    // The options of the last launch.
    const foundation::Json& launchOptions() const { return launchOptions_; }
    // Launch options of an app opened from a remote notification.
    static foundation::Json launchOptionsWithRemoteNotification(const foundation::Json& userInfo);
    // launch, then the main run loop until it stops; the process status.
    int run(std::shared_ptr<ApplicationDelegate> delegate, const foundation::Json& launchOptions = {});

    State state() const { return state_; }
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();

    // Visible windows, back to front.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;
    // The key window, else the first visible window (the fallback the screens use).
    std::shared_ptr<Window> keyOrFirstWindow() const;
    // The delegate's window.
    std::shared_ptr<Window> mainWindow() const;

    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::None);
    // The animation of the last show or hide.
    StatusBarAnimation lastStatusBarAnimation() const { return statusBarAnimation_; }
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }
    // The status bar's area in screen coordinates (empty when hidden).
    Rect statusBarFrame() const;
    // A tap on the status bar: the one scroll view of the key window that scrolls to top does so.
    void tapStatusBar();

    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long number) { badge_ = number; }

    // Whether the screen may go to sleep when no touch comes for a while (true by default); a
    // screen that must stay lit, such as one recording, switches it off and back on.
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

    // The orientation of the interface: that of the topmost turned window, else portrait. The
    // status bar shows only upright (its frame is empty in landscape).
    InterfaceOrientation statusBarOrientation() const { return orientation_; }
    void setStatusBarOrientation(InterfaceOrientation orientation) { orientation_ = orientation; }

    // Turns the visible windows that may take the device's orientation to it (see Window). The
    // device calls it whenever it turns, so setting the device upright is the way to turn the
    // interface back to portrait.
    void attemptRotationToDeviceOrientation();

    // URLs handed to other apps; which ones can be opened is a setting (none by default).
    bool canOpenURL(const std::string& url) const;
    bool openURL(const std::string& url);
    void setOpenableURL(std::function<bool(const std::string&)> canOpen) { canOpen_ = std::move(canOpen); }
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // Records the settings and answers with didRegisterUserNotificationSettings on the main loop,
    // granting only the allowed kinds.
    void registerUserNotificationSettings(const UserNotificationSettings& settings);
    // The last settings registered, as asked.
    const std::optional<UserNotificationSettings>& requestedUserNotificationSettings() const
    {
        return requestedSettings_;
    }
    // The kinds the user allows (all unless a test says otherwise).
    void setAllowedUserNotificationTypes(UserNotificationTypes types) { allowedTypes_ = types; }

    bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
    void registerForRemoteNotifications() { registeredForRemote_ = true; }

    // What the phone delivers, for tests and the demo. A token given as bytes reaches the
    // delegate in the phone's text form: lowercase hex, four bytes to a group, in angle brackets.
    void receiveDeviceToken(const std::string& token);
    void receiveDeviceToken(const foundation::Bytes& token);
    void failToRegisterForRemoteNotifications(const std::string& error);
    // Hands the notification to the delegate; returns its index among receivedRemoteNotifications().
    std::size_t receiveRemoteNotification(const foundation::Json& userInfo);

    struct ReceivedRemoteNotification {
        foundation::Json userInfo;
        // What the delegate passed to the completion, first call only; empty until it calls it.
        std::optional<int> fetchResult;
    };
    const std::vector<ReceivedRemoteNotification>& receivedRemoteNotifications() const { return received_; }

    // Forgets windows, delegate and device state (between tests).
    void reset();

private:
    friend class Window;
    Application() = default;
    void windowShown(Window& window);
    void windowHidden(Window& window);
    void setKeyWindow(Window* window);
    void rotateToDeviceOrientation(Window& window);
    // The screen and the status bar follow the topmost turned window once another one went.
    void updateInterfaceOrientation();
    void post(const char* name);

    std::shared_ptr<ApplicationDelegate> delegate_;
    // Counts resets, so a callback from before a reset does nothing after it.
    std::uint64_t generation_ = 0;
    foundation::Json launchOptions_;
    State state_ = State::Inactive;
    struct Entry {
        std::weak_ptr<Window> window;
        const Window* address;
        std::uint64_t order;
    };
    std::vector<Entry> windows_;
    std::uint64_t nextOrder_ = 0;
    std::weak_ptr<Window> key_;
    bool statusBarHidden_ = false;
    StatusBarAnimation statusBarAnimation_ = StatusBarAnimation::None;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    long badge_ = 0;
    bool idleTimerDisabled_ = false;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    std::function<bool(const std::string&)> canOpen_;
    std::vector<std::string> openedURLs_;
    bool registeredForRemote_ = false;
    std::optional<UserNotificationSettings> requestedSettings_;
    UserNotificationTypes allowedTypes_ = UserNotificationType::All;
    std::vector<ReceivedRemoteNotification> received_;
};

} // namespace kit
