/*
 * Keeps the state of the running application in one shared object: its lifecycle, the list of
 * shown windows, the interface orientation, and the record of opened URLs and received
 * notifications. Lifecycle calls move state_ between active, inactive and background, telling the
 * delegate first and the notification center second. Windows report being shown or hidden, and the
 * key window, stacking order and orientation are derived from that list. Answers that arrive later
 * carry generation_, which reset advances, so that old ones are ignored.
 */
#include "platform/kit/Application.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/Device.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace kit {
namespace {

// The visible scroll views of a tree that scroll to top on a status-bar tap.
void collectScrollsToTop(View& view, std::vector<ScrollView*>& found)
{
    // Returning here skips the whole subtree, so a visible scroll view inside a hidden parent is
    // not found.
    if (view.isHidden() || view.alpha() < 0.01)
        return;
    if (auto* scroll = dynamic_cast<ScrollView*>(&view); scroll && scroll->scrollsToTop())
        found.push_back(scroll);
    for (const auto& sub : view.subviews())
        collectScrollsToTop(*sub, found);
}

} // namespace

Application& Application::shared()
{
    static Application application;
    return application;
}

// A false answer from the delegate is only passed back to the caller: the notification is still
// posted and the application still becomes active. The options are stored first, so the delegate
// can already read them from here.
bool Application::launch(const foundation::Json& launchOptions)
{
    launchOptions_ = launchOptions;
    bool result = true;
    if (delegate_)
        result = delegate_->didFinishLaunching(launchOptions);
    post(DidFinishLaunchingNotification);
    becomeActive();
    return result;
}

foundation::Json Application::launchOptionsWithRemoteNotification(const foundation::Json& userInfo)
{
    return {{LaunchOptionsRemoteNotificationKey, userInfo}};
}

// Blocks for as long as the main run loop runs. The result of launch does not affect the exit
// code.
int Application::run(std::shared_ptr<ApplicationDelegate> delegate, const foundation::Json& launchOptions)
{
    setDelegate(std::move(delegate));
    launch(launchOptions);
    foundation::RunLoop::main().run();
    return 0;
}

void Application::post(const char* name) { foundation::NotificationCenter::defaultCenter().post(name); }

void Application::resignActive()
{
    if (state_ != State::Active)
        return;
    // The state changes before the delegate hears of it, so the delegate sees the new state, and a
    // repeated call from inside it returns at the guard. The other transitions follow the same
    // order.
    state_ = State::Inactive;
    if (delegate_)
        delegate_->willResignActive();
    post(WillResignActiveNotification);
}

void Application::enterBackground()
{
    // An active application passes through inactive, so the resign-active pair of calls comes
    // before the background pair.
    resignActive();
    if (state_ == State::Background)
        return;
    state_ = State::Background;
    if (delegate_)
        delegate_->didEnterBackground();
    post(DidEnterBackgroundNotification);
}

void Application::enterForeground()
{
    if (state_ != State::Background)
        return;
    state_ = State::Inactive;
    if (delegate_)
        delegate_->willEnterForeground();
    post(WillEnterForegroundNotification);
}

void Application::becomeActive()
{
    // From the background this first sends the foreground calls and leaves the state inactive;
    // from inactive it does nothing.
    enterForeground();
    if (state_ == State::Active)
        return;
    state_ = State::Active;
    if (delegate_)
        delegate_->didBecomeActive();
    post(DidBecomeActiveNotification);
}

// Only announces the end: state_ stays as it is and the run loop is not stopped here.
void Application::terminate()
{
    if (delegate_)
        delegate_->willTerminate();
    post(WillTerminateNotification);
}

std::vector<std::shared_ptr<Window>> Application::windows() const
{
    // Locked pointers keep the windows alive while sorting, and entries of destroyed windows drop
    // out. The Entry pointers hold because windows_ does not change in here.
    std::vector<std::pair<const Entry*, std::shared_ptr<Window>>> live;
    for (const auto& entry : windows_)
        if (auto window = entry.window.lock())
            live.emplace_back(&entry, std::move(window));
    // The result runs from back to front: by level, then by the order of showing. Windows of level
    // 0 shown as numbers 3 and 1, and one of level 1 shown as number 2, come out as 1, 3, 2.
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
        if (a.second->windowLevel() != b.second->windowLevel())
            return a.second->windowLevel() < b.second->windowLevel();
        return a.first->order < b.first->order;
    });
    std::vector<std::shared_ptr<Window>> result;
    for (auto& [entry, window] : live)
        result.push_back(std::move(window));
    return result;
}

std::shared_ptr<Window> Application::keyWindow() const
{
    auto key = key_.lock();
    if (key && !key->isHidden())
        return key;
    // The key window went away: the topmost visible one takes over.
    auto list = windows();
    return list.empty() ? nullptr : list.back();
}

std::shared_ptr<Window> Application::keyOrFirstWindow() const
{
    if (auto key = keyWindow())
        return key;
    auto list = windows();
    return list.empty() ? nullptr : list.front();
}

std::shared_ptr<Window> Application::mainWindow() const { return delegate_ ? delegate_->window() : nullptr; }

void Application::windowShown(Window& window)
{
    // Showing a window again removes its old entry and adds one with a higher number, which brings
    // it to the front of its level. Entries of destroyed windows are cleared on the way. The
    // window must be owned by a shared pointer, or shared_from_this throws.
    std::erase_if(windows_, [&](const Entry& e) { return e.address == &window || e.window.expired(); });
    windows_.push_back({std::static_pointer_cast<Window>(window.shared_from_this()), &window, nextOrder_++});
}

void Application::windowHidden(Window& window)
{
    std::erase_if(windows_, [&](const Entry& e) { return e.address == &window || e.window.expired(); });
    // The entry is already erased, so the hidden window cannot be picked as its own successor.
    // Unlike keyWindow, this stores the new key window.
    if (key_.lock().get() == &window) {
        auto list = windows();
        key_ = list.empty() ? std::weak_ptr<Window>() : list.back();
    }
}

void Application::setKeyWindow(Window* window)
{
    key_ = window ? std::static_pointer_cast<Window>(window->shared_from_this()) : std::weak_ptr<Window>();
}

namespace {

// The interface orientation that keeps the interface upright on a turned device; none for a
// device lying flat or of unknown orientation. (The device turned left shows the interface
// turned right.)
std::optional<InterfaceOrientation> interfaceOrientationFor(DeviceOrientation orientation)
{
    switch (orientation) {
    case DeviceOrientation::Portrait: return InterfaceOrientation::Portrait;
    case DeviceOrientation::PortraitUpsideDown: return InterfaceOrientation::PortraitUpsideDown;
    case DeviceOrientation::LandscapeLeft: return InterfaceOrientation::LandscapeRight;
    case DeviceOrientation::LandscapeRight: return InterfaceOrientation::LandscapeLeft;
    default: return std::nullopt;
    }
}

} // namespace

void Application::rotateToDeviceOrientation(Window& window)
{
    const auto target = interfaceOrientationFor(Device::current().orientation());
    // A device lying flat has no target and leaves the window as it is.
    if (!target || window.isHidden() || window.interfaceOrientation() == *target || !window.canRotateTo(*target))
        return;
    window.rotateTo(*target);
}

void Application::attemptRotationToDeviceOrientation()
{
    // Works on the list returned by windows, so a rotation that shows or hides windows does not
    // disturb the loop. The application's orientation follows once, after the last window has had
    // its turn.
    for (const auto& window : windows())
        rotateToDeviceOrientation(*window);
    updateInterfaceOrientation();
}

void Application::updateInterfaceOrientation()
{
    const auto list = windows();
    // Searches from the front, so the topmost window that is not in portrait decides. One turned
    // window is enough, even beneath portrait ones.
    const auto turned = std::find_if(list.rbegin(), list.rend(),
        [](const auto& w) { return w->interfaceOrientation() != InterfaceOrientation::Portrait; });
    const auto orientation = turned == list.rend() ? InterfaceOrientation::Portrait : (*turned)->interfaceOrientation();
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    const Size size = Screen::main().size();
    const bool landscape = orientation == InterfaceOrientation::LandscapeLeft || orientation == InterfaceOrientation::LandscapeRight;
    // Swaps the sides only when the screen's shape disagrees with the orientation: 375 by 667
    // becomes 667 by 375 in landscape, while going from one landscape side to the other changes
    // nothing.
    if (landscape != (size.width > size.height))
        Screen::main().setSize({size.height, size.width});
}

void Application::setStatusBarHidden(bool hidden, StatusBarAnimation animation)
{
    statusBarHidden_ = hidden;
    statusBarAnimation_ = animation;
}

Rect Application::statusBarFrame() const
{
    // Both landscape orientations give an empty frame even if the bar was not hidden; upside-down
    // portrait keeps it.
    if (statusBarHidden_ || orientation_ == InterfaceOrientation::LandscapeLeft ||
        orientation_ == InterfaceOrientation::LandscapeRight)
        return {};
    return {0, 0, Screen::main().size().width, Screen::main().statusBarHeight()};
}

void Application::tapStatusBar()
{
    auto window = keyWindow();
    if (!window)
        return;
    std::vector<ScrollView*> found;
    collectScrollsToTop(*window, found);
    // With two or more candidates the target is unclear, so nothing scrolls. A scroll view nested
    // in another counts as a second one.
    if (found.size() == 1)
        found.front()->scrollToTop(true);
}

bool Application::canOpenURL(const std::string& url) const { return canOpen_ && canOpen_(url); }

bool Application::openURL(const std::string& url)
{
    if (!canOpenURL(url))
        return false;
    // Opening means noting the URL in the list; nothing is started here.
    openedURLs_.push_back(url);
    return true;
}

void Application::registerUserNotificationSettings(const UserNotificationSettings& settings)
{
    requestedSettings_ = settings;
    UserNotificationSettings granted = settings;
    // Bits that are not allowed are cleared: requested 7 with allowed 5 grants 5. The request is
    // stored unreduced.
    granted.types &= allowedTypes_;
    foundation::RunLoop::main().post([generation = generation_, granted = std::move(granted)] {
        auto& app = shared();
        // A reset between the request and this turn of the loop has changed the generation, and
        // the answer is dropped.
        if (app.generation_ != generation || !app.delegate_)
            return;
        // The delegate may replace itself from inside its call.
        const auto delegate = app.delegate_;
        delegate->didRegisterUserNotificationSettings(granted);
    });
}

void Application::receiveDeviceToken(const std::string& token)
{
    // The local copy keeps the delegate alive if it replaces itself during the call.
    if (const auto delegate = delegate_)
        delegate->didRegisterForRemoteNotifications(token);
}

void Application::receiveDeviceToken(const foundation::Bytes& token)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "<";
    for (std::size_t i = 0; i < token.size(); ++i) {
        // A space separates groups of four bytes: 01 ab ff 10 02 becomes "<01abff10 02>", and an
        // empty token becomes "<>".
        if (i > 0 && i % 4 == 0)
            text += ' ';
        text += kDigits[token[i] >> 4];
        text += kDigits[token[i] & 0x0f];
    }
    text += '>';
    receiveDeviceToken(text);
}

void Application::failToRegisterForRemoteNotifications(const std::string& error)
{
    if (const auto delegate = delegate_)
        delegate->didFailToRegisterForRemoteNotifications(error);
}

std::size_t Application::receiveRemoteNotification(const foundation::Json& userInfo)
{
    const std::size_t index = received_.size();
    // Added before the delegate is called, because the completion may run inside that call and
    // needs its entry. Without a delegate the entry stays, with no result.
    received_.push_back({userInfo, std::nullopt});
    const auto delegate = delegate_;
    if (!delegate)
        return index;
    // The completion may come later, after more notifications or a reset: it finds its entry
    // by index and generation, and only its first call counts.
    delegate->didReceiveRemoteNotification(userInfo, [generation = generation_, index](int result) {
        auto& app = shared();
        if (app.generation_ != generation || index >= app.received_.size())
            return;
        auto& entry = app.received_[index];
        if (!entry.fetchResult)
            entry.fetchResult = result;
    });
    return index;
}

void Application::reset()
{
    // Read before the assignment, which puts generation_ back to its initial value. Going from 3
    // to 4, for example, makes callbacks that captured 3 return without effect.
    const auto next = generation_ + 1;
    *this = Application();
    generation_ = next;
}

} // namespace kit
