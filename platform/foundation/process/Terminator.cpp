/*
 * Passes an exit status to a replaceable handler; while none is installed, the slot falls back to
 * endProcess(), which flushes the output streams and exits.
 */
#include "platform/foundation/process/Terminator.h"

#include "platform/foundation/process/Slot.h"

#include <cstdio>
#include <cstdlib>

namespace foundation {
namespace {

void endProcess(int status)
{
    std::fflush(nullptr);
    std::exit(status);
}

constinit Slot<void(int)> handler{&endProcess};

} // namespace

void Terminator::exit(int status) { handler(status); }

void Terminator::install(Handler h) { handler.set(std::move(h)); }

void Terminator::restoreDefault() { handler.reset(); }

} // namespace foundation
