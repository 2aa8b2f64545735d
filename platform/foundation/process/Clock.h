#pragma once

// The one clock of the process. Every reading of "now", every timer and every delayed call goes
// through it, so tests can switch to virtual time and advance it without sleeping.
//
// Real mode reads the system clock (wall time) and the steady clock (monotonic time). Virtual mode
// keeps both readings as numbers that only RunLoop::runFor moves forward (through advanceTo).
namespace foundation {

class Clock {
public:
    // A fixed start for virtual time: 2026-01-01T00:00:00Z.
    static constexpr double kDefaultVirtualStart = 1767225600.0;

    // Seconds since 1970-01-01T00:00:00Z.
    static double now();
    // Seconds on a clock that never goes back; only differences mean anything.
    static double monotonic();

    static bool isVirtual();
    // Switches to virtual time starting at the given wall time.
    static void useVirtual(double wallStart = kDefaultVirtualStart);
    static void useReal();
    // Virtual mode only: moves both readings forward so that monotonic() == target.
    // Earlier targets are ignored; time never goes back.
    static void advanceTo(double monotonicTarget);
};

} // namespace foundation
