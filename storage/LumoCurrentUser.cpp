#include "storage/LumoCurrentUser.h"

#include <mutex>

namespace {

struct Slot {
    std::mutex mutex;
    LumoCurrentUser::Provider provider;
};

Slot& slot()
{
    static Slot* instance = new Slot();
    return *instance;
}

} // namespace

void LumoCurrentUser::setProvider(Provider provider)
{
    std::lock_guard lock(slot().mutex);
    slot().provider = std::move(provider);
}

std::optional<std::int64_t> LumoCurrentUser::userId()
{
    Provider provider;
    {
        std::lock_guard lock(slot().mutex);
        provider = slot().provider;
    }
    return provider ? provider() : std::nullopt;
}
