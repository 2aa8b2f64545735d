#include "app/LumoShellHooks.h"

#include "platform/kit/Application.h"
#include "platform/kit/Window.h"

#include <map>
#include <mutex>

namespace {

struct Hooks {
    std::mutex mutex;
    LumoShellHooks::WindowProvider window;
    LumoShellHooks::NickNameIndexProvider nickNameIndex;
    std::map<long long, long long> runNickNameIndexes;
};

Hooks& hooks()
{
    static Hooks* instance = new Hooks();
    return *instance;
}

template <typename F> F copyOf(const F& hook)
{
    std::lock_guard lock(hooks().mutex);
    return hook;
}

} // namespace

void LumoShellHooks::setWindowProvider(WindowProvider provider)
{
    std::lock_guard lock(hooks().mutex);
    hooks().window = std::move(provider);
}

std::shared_ptr<kit::Window> LumoShellHooks::applicationWindow()
{
    if (auto provider = copyOf(hooks().window))
        return provider();
    auto& application = kit::Application::shared();
    if (auto window = application.mainWindow())
        return window;
    // The backmost visible window: the application's, not an alert's or a prompt's above it.
    const auto windows = application.windows();
    return windows.empty() ? nullptr : windows.front();
}

void LumoShellHooks::setNickNameIndexProvider(NickNameIndexProvider provider)
{
    std::lock_guard lock(hooks().mutex);
    hooks().nickNameIndex = std::move(provider);
}

long long LumoShellHooks::nickNameIndex(const foundation::Number& userId, long long proposedIndex)
{
    if (auto provider = copyOf(hooks().nickNameIndex))
        return provider(userId, proposedIndex);
    std::lock_guard lock(hooks().mutex);
    return hooks().runNickNameIndexes.try_emplace(userId.integerValue(), proposedIndex).first->second;
}
