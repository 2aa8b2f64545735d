#include "app/common/LumoShellHooks.h"

#include "platform/foundation/process/Slot.h"
#include "platform/kit/Application.h"
#include "platform/kit/Window.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

// The nickname indexes of the run, kept when no table is installed.
struct RunNickNames {
    std::mutex mutex;
    std::map<long long, long long> indexes;
};

RunNickNames& runNickNames()
{
    static auto* instance = new RunNickNames();
    return *instance;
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
    auto& names = runNickNames();
    std::lock_guard lock(names.mutex);
    return names.indexes.try_emplace(userId.integerValue(), proposedIndex).first->second;
}

// No advert: the tab bar follows at once.
void noAdvert(std::function<void()> complete)
{
    if (complete)
        complete();
}

std::vector<std::function<void()>>& sessionEndHooks()
{
    static auto* hooks = new std::vector<std::function<void()>>();
    return *hooks;
}

constinit foundation::Slot<void(std::function<void()>)> advertGate{&noAdvert};
constinit foundation::Slot<std::shared_ptr<kit::Window>()> windowProvider{&applicationWindowByDefault};
constinit foundation::Slot<long long(const foundation::Number&, long long)> nickNameIndexProvider{&runNickNameIndex};

} // namespace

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

void LumoShellHooks::setAdvertGate(AdvertGate gate) { advertGate.set(std::move(gate)); }

void LumoShellHooks::showAdvert(std::function<void()> complete) { advertGate(std::move(complete)); }

void LumoShellHooks::addSessionEndHook(std::function<void()> hook)
{
    if (hook)
        sessionEndHooks().push_back(std::move(hook));
}

void LumoShellHooks::runSessionEndHooks()
{
    // A copy: a step may add another, which then runs at the next end.
    const auto hooks = sessionEndHooks();
    for (const auto& hook : hooks)
        hook();
}

void LumoShellHooks::removeSessionEndHooks() { sessionEndHooks().clear(); }
