/*
 * Lets other code reach the local configuration, the application window and nickname indexes
 * through replaceable providers. The configuration provider is kept under the mutex and has no
 * default, so null is returned until one is set; the other two live in slots that start with the
 * defaults defined here. The mutex also guards the default index table.
 */
#include "app/LumoShellHooks.h"

#include "platform/foundation/Slot.h"
#include "platform/kit/Application.h"
#include "platform/kit/Window.h"

#include <map>
#include <mutex>

namespace {

struct Hooks {
    std::mutex mutex;
    LumoShellHooks::LocalConfigProvider localConfig;
    std::map<long long, long long> runNickNameIndexes;
};

Hooks& hooks()
{
    // Never deleted, so calls made during static destruction still find it.
    static Hooks* instance = new Hooks();
    return *instance;
}

// Copies under the lock so that the caller can run the hook after its release; a provider that
// sets this hook itself would otherwise deadlock.
template <typename F> F copyOf(const F& hook)
{
    std::lock_guard lock(hooks().mutex);
    return hook;
}

// The application delegate's window, else the backmost visible window: the application's, not
// an alert's or a prompt's above it.
std::shared_ptr<kit::Window> applicationWindowByDefault()
{
    auto& application = kit::Application::shared();
    if (auto window = application.mainWindow())
        return window;
    const auto windows = application.windows();
    return windows.empty() ? nullptr : windows.front();
}

// A table kept for the run.
long long runNickNameIndex(const foundation::Number& userId, long long proposedIndex)
{
    std::lock_guard lock(hooks().mutex);
    // The first index for a user wins: user 7 proposing 3 gets 3, and proposing 5 later still gets
    // 3.
    return hooks().runNickNameIndexes.try_emplace(userId.integerValue(), proposedIndex).first->second;
}

// With constinit the defaults are in place before dynamic initialisers run.
constinit foundation::Slot<std::shared_ptr<kit::Window>()> windowProvider{&applicationWindowByDefault};
constinit foundation::Slot<long long(const foundation::Number&, long long)> nickNameIndexProvider{&runNickNameIndex};

} // namespace

void LumoShellHooks::setLocalConfigProvider(LocalConfigProvider provider)
{
    std::lock_guard lock(hooks().mutex);
    hooks().localConfig = std::move(provider);
}

std::shared_ptr<LumoLocalConfig> LumoShellHooks::localConfig()
{
    auto provider = copyOf(hooks().localConfig);
    return provider ? provider() : nullptr;
}

void LumoShellHooks::setWindowProvider(WindowProvider provider) { windowProvider.set(std::move(provider)); }

std::shared_ptr<kit::Window> LumoShellHooks::applicationWindow() { return windowProvider(); }

void LumoShellHooks::setNickNameIndexProvider(NickNameIndexProvider provider)
{
    nickNameIndexProvider.set(std::move(provider));
}

long long LumoShellHooks::nickNameIndex(const foundation::Number& userId, long long proposedIndex)
{
    return nickNameIndexProvider(userId, proposedIndex);
}
