#include "platform/foundation/process/Clock.h"

#include <atomic>
#include <chrono>

namespace foundation {
namespace {

std::atomic<bool> virtualMode{false};
std::atomic<double> virtualWall{0};
std::atomic<double> virtualMono{0};

double seconds(std::chrono::duration<double> d) { return d.count(); }

} // namespace

double Clock::now()
{
    if (virtualMode.load(std::memory_order_acquire))
        return virtualWall.load(std::memory_order_acquire);
    return seconds(std::chrono::system_clock::now().time_since_epoch());
}

double Clock::monotonic()
{
    if (virtualMode.load(std::memory_order_acquire))
        return virtualMono.load(std::memory_order_acquire);
    return seconds(std::chrono::steady_clock::now().time_since_epoch());
}

bool Clock::isVirtual() { return virtualMode.load(std::memory_order_acquire); }

void Clock::useVirtual(double wallStart)
{
    virtualWall.store(wallStart, std::memory_order_release);
    // Monotonic time starts where the wall clock starts; only differences matter.
    virtualMono.store(wallStart, std::memory_order_release);
    virtualMode.store(true, std::memory_order_release);
}

void Clock::useReal() { virtualMode.store(false, std::memory_order_release); }

void Clock::advanceTo(double monotonicTarget)
{
    if (!isVirtual())
        return;
    const double mono = virtualMono.load(std::memory_order_acquire);
    if (monotonicTarget <= mono)
        return;
    virtualWall.store(virtualWall.load(std::memory_order_acquire) + (monotonicTarget - mono),
        std::memory_order_release);
    virtualMono.store(monotonicTarget, std::memory_order_release);
}

} // namespace foundation
