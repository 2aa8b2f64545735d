/*
 * Wraps the platform's interval signal with a fixed leeway; the call without an argument uses 180
 * seconds, not one minute.
 */
#include "shell/LumoTimerSignal.h"

#include "platform/foundation/loop/SignalInterval.h"

foundation::Signal<foundation::Date> LumoTimerSignal::timerSignalOneMinuteForInterval(double seconds)
{
    return foundation::intervalSignal(seconds, kLeeway);
}

foundation::Signal<foundation::Date> LumoTimerSignal::timerSignalOneMinute()
{
    return timerSignalOneMinuteForInterval(kDefaultInterval);
}
