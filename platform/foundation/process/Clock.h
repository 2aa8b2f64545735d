#pragma once

// The one clock of the process. Every reading of "now", every timer and every delayed call goes
// through it, so tests can switch to virtual time and advance it without sleeping.
//
// Real mode reads the system clock (wall time) and the steady clock (monotonic time). Virtual mode
// keeps both readings as numbers that only RunLoop::runFor moves forward (through advanceTo).
//
// Lapse mode is real mode whose readings may jump ahead: a wait that only the main loop's own
// timers can end, while nothing else is on its way, moves the clock to the next timer instead of
// sleeping until then (RunLoop::skipToNextTimer, runFor). Timers fire in the same order as they
// would; only the idle waits go. The demo walk uses it.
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
    // Switches to real time (what lapse mode skipped stays skipped).
    static void useReal();

    // Switches to lapse mode (real time that the main loop may move ahead).
    static void useLapse();
    static bool isLapse();
    // Seconds the readings stand ahead of the system's clocks (0 unless lapse mode skipped).
    static double skipped();
    // Lapse mode only: moves both readings forward so that monotonic() == target; earlier
    // targets are ignored.
    static void skipTo(double monotonicTarget);
    // Virtual mode only: moves both readings forward so that monotonic() == target.
    // Earlier targets are ignored; time never goes back.
    static void advanceTo(double monotonicTarget);
};

} // namespace foundation
