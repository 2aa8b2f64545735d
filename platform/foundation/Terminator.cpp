/*
 * Ends the process, or passes the status to an installed handler instead, in which case exit
 * returns to its caller if the handler does.
 */
#include "platform/foundation/Terminator.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace foundation {
namespace {

std::mutex handlerMutex;
Terminator::Handler& handler()
{
    static Terminator::Handler* h = new Terminator::Handler();
    return *h;
}

} // namespace

void Terminator::exit(int status)
{
    Handler current;
    {
        std::lock_guard lock(handlerMutex);
        // Copied so that the handler runs unlocked and can itself call install without deadlock.
        current = handler();
    }
    if (current) {
        current(status);
        return;
    }
    std::fflush(nullptr);
    std::exit(status);
}

void Terminator::install(Handler h)
{
    std::lock_guard lock(handlerMutex);
    handler() = std::move(h);
}

void Terminator::restoreDefault() { install(nullptr); }

} // namespace foundation
