#pragma once

// Main-thread interval signals for periodic work: each request gets its own signal ticking the
// current date at its own interval, with a leeway of 0.1 s, while a subscriber holds it.
#include "platform/foundation/loop/Signal.h"
#include "platform/foundation/time/Date.h"

class LumoTimerSignal {
public:
    static constexpr double kLeeway = 0.1;
    // The beacon refresh interval: three minutes.
    static constexpr double kDefaultInterval = 180;

    static foundation::Signal<foundation::Date> timerSignalOneMinuteForInterval(double seconds);
    static foundation::Signal<foundation::Date> timerSignalOneMinute();
};
