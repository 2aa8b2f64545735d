/*
 * Holds one provider for the whole process and asks it on each userId call, keeping no id itself.
 */
#include "storage/LumoCurrentUser.h"

#include "platform/foundation/process/Slot.h"

namespace {

// Empty, it answers no user.
constinit foundation::Slot<std::optional<std::int64_t>()> provider;

} // namespace

void LumoCurrentUser::setProvider(Provider p) { provider.set(std::move(p)); }

std::optional<std::int64_t> LumoCurrentUser::userId() { return provider(); }
