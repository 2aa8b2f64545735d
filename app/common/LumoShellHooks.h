#pragma once

// The few things this layer asks of parts of the shell built on top of it, reached through
// settable hooks so it does not depend on them:
// - the application's main window, which the application delegate owns;
// - the anonymous-name index of a user, which the circles' nickname table keeps;
// - the launch advert that comes before the tab bar, which the activities install;
// - what must end with a signed-in period (beacon ranging, the kept profile, ...): each part
//   that keeps such state adds its own end-of-session step.
// Each hook has a plain default until its owner installs it. Hooks are set at start-up and
// read on the main thread; setting one is safe from any thread.
#include "platform/foundation/values/Number.h"

#include <functional>
#include <memory>

namespace kit {
class Window;
}

class LumoShellHooks {
public:
    using WindowProvider = std::function<std::shared_ptr<kit::Window>()>;
    // The index kept for the user id, storing the proposed one first when there is none.
    using NickNameIndexProvider = std::function<long long(const foundation::Number& userId, long long proposedIndex)>;

    // Default: the application delegate's window, else the backmost visible window.
    static void setWindowProvider(WindowProvider provider);
    static std::shared_ptr<kit::Window> applicationWindow();

    // Default: a table kept for the run.
    static void setNickNameIndexProvider(NickNameIndexProvider provider);
    static long long nickNameIndex(const foundation::Number& userId, long long proposedIndex);

    // Shows the launch advert when one is due and calls `complete` when it closes; by default
    // there is no advert and `complete` runs at once.
    using AdvertGate = std::function<void(std::function<void()> complete)>;
    static void setAdvertGate(AdvertGate gate);
    static void showAdvert(std::function<void()> complete);

    // Steps run, in the order they were added, whenever a signed-in period ends (logout or an
    // expired session). Main thread.
    static void addSessionEndHook(std::function<void()> hook);
    static void runSessionEndHooks();
    // Forgets every step (between tests).
    static void removeSessionEndHooks();
};
