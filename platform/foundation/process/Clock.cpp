/*
 * Serves wall and monotonic time from the system's clocks or from stored numbers. Both readings
 * pick their source by virtualMode, and the real ones add skippedSeconds, which grows in lapse
 * mode. The state is a set of separate atomics, so readers on other threads need no lock. Each
 * step forward moves both readings by the same amount, which keeps timers and dates in agreement.
 */
#include "platform/foundation/process/Clock.h"

#include <atomic>
#include <chrono>

namespace foundation {
namespace {

std::atomic<bool> virtualMode{false};
std::atomic<double> virtualWall{0};
std::atomic<double> virtualMono{0};
std::atomic<bool> lapseMode{false};
std::atomic<double> skippedSeconds{0};

double seconds(std::chrono::duration<double> d) { return d.count(); }

} // namespace

double Clock::now()
{
    if (virtualMode.load(std::memory_order_acquire))
        return virtualWall.load(std::memory_order_acquire);
    return seconds(std::chrono::system_clock::now().time_since_epoch()) + skippedSeconds.load(std::memory_order_acquire);
}

double Clock::monotonic()
{
    if (virtualMode.load(std::memory_order_acquire))
        return virtualMono.load(std::memory_order_acquire);
    return seconds(std::chrono::steady_clock::now().time_since_epoch()) + skippedSeconds.load(std::memory_order_acquire);
}

bool Clock::isVirtual() { return virtualMode.load(std::memory_order_acquire); }

void Clock::useVirtual(double wallStart)
{
    // The start values are stored before the mode flag: a thread that sees virtual mode on also
    // sees them.
    virtualWall.store(wallStart, std::memory_order_release);
    // Monotonic time starts where the wall clock starts; only differences matter.
    virtualMono.store(wallStart, std::memory_order_release);
    lapseMode.store(false, std::memory_order_release);
    virtualMode.store(true, std::memory_order_release);
}

void Clock::useReal()
{
    lapseMode.store(false, std::memory_order_release);
    virtualMode.store(false, std::memory_order_release);
}

void Clock::useLapse()
{
    virtualMode.store(false, std::memory_order_release);
    lapseMode.store(true, std::memory_order_release);
}

bool Clock::isLapse() { return lapseMode.load(std::memory_order_acquire); }

double Clock::skipped() { return skippedSeconds.load(std::memory_order_acquire); }

void Clock::skipTo(double monotonicTarget)
{
    if (!isLapse())
        return;
    // Only the main loop skips; others only read.
    const double ahead = monotonicTarget - monotonic();
    // The new gap is added to what was skipped before: with 5 s skipped, a reading of 100 and a
    // target of 130, the total becomes 35.
    if (ahead > 0)
        skippedSeconds.store(skippedSeconds.load(std::memory_order_acquire) + ahead, std::memory_order_release);
}

void Clock::advanceTo(double monotonicTarget)
{
    if (!isVirtual())
        return;
    const double mono = virtualMono.load(std::memory_order_acquire);
    if (monotonicTarget <= mono)
        return;
    // The wall clock moves by the difference: after a start at 1000, advanceTo(1030) puts both
    // readings at 1030, and advanceTo(1010) then does nothing.
    virtualWall.store(virtualWall.load(std::memory_order_acquire) + (monotonicTarget - mono),
        std::memory_order_release);
    virtualMono.store(monotonicTarget, std::memory_order_release);
}

} // namespace foundation
